// The English language module in use while the object lives, for tests that pin the English
// texts; the built-in (Japanese) table again afterwards.
#pragma once

#include <string>

#include "core/base/LanguageModule.h"

namespace vonnet::test {

inline const std::string kEnglishModulePath = VONNET_SOURCE_DIR "/resources/lang/en.lang";

class EnglishTexts {
  public:
    EnglishTexts() : loaded_(InstallLanguageModule(kEnglishModulePath).loaded) {}
    ~EnglishTexts() { UninstallLanguageModule(); }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;

    // Whether the module could be read: a test that pins English asserts it first.
    bool loaded() const { return loaded_; }

  private:
    bool loaded_;
};

}  // namespace vonnet::test
