# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build; any report aborts.
if(VONNET_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
