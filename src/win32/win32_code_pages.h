#pragma once

#include "files/code_pages.h"

namespace morvane {

// The system's ANSI and OEM code pages (CP_ACP, CP_OEMCP).
class Win32CodePages final : public CodePages {
  public:
    std::string ansiToUtf8(std::string_view ansi) const override;
    bool utf8ToAnsi(std::string_view utf8, std::string& ansi) const override;
    bool ansiIsSingleByte() const override;
    std::string oemToUtf8(std::string_view oem) const override;
    bool utf8ToOem(std::string_view utf8, std::string& oem) const override;
};

}  // namespace morvane
