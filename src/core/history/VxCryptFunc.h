/* The history decoding library's C interface: one function that turns an enciphered
   settings history file into its plain XML form. */
#ifndef VONNET_VXCRYPTFUNC_H
#define VONNET_VXCRYPTFUNC_H

#include <stdint.h>

#if defined(VONNET_BUILDING_VXCRYPTFUNC)
#define VXCRYPTFUNC_API __attribute__((visibility("default")))
#else
#define VXCRYPTFUNC_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the enciphered file at source and writes its plain XML to destination (created or
   replaced). Paths are narrow texts in code page 932. applicationId (15 ASCII characters)
   names the application the file was enciphered for; toolId (10 ASCII characters) names
   the calling tool.
   Results: 0 success; -5 success, bytes after the compressed XML ignored; -1 a null
   argument or an identifier of the wrong length; -2 the source cannot be read; -3 the
   source is not an enciphered history (too short, or wrong magic); -4 the source is
   corrupt; -6 the destination cannot be written; -7 the source was enciphered for another
   application identifier. Only 0 and -5 leave a destination behind. */
VXCRYPTFUNC_API int32_t VxCryptFunc_DeCode(const char* source, const char* destination,
                                           const char* applicationId, const char* toolId);

typedef int32_t VxCryptFuncDeCodeFunction(const char* source, const char* destination,
                                          const char* applicationId, const char* toolId);

#define kVxCryptFuncDeCodeName "VxCryptFunc_DeCode"

#ifdef __cplusplus
}
#endif

#endif /* VONNET_VXCRYPTFUNC_H */
