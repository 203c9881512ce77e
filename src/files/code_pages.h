#pragma once

#include <string>
#include <string_view>

namespace morvane {

// The system's ANSI and OEM code pages: the one the settings file and the token file may be
// written in, and the one cmd.exe reads batch files in.
class CodePages {
  public:
    virtual ~CodePages() = default;

    // The ANSI code page: decoding never fails; encoding fails when a character has no
    // representation in the code page.
    virtual std::string ansiToUtf8(std::string_view ansi) const = 0;
    virtual bool utf8ToAnsi(std::string_view utf8, std::string& ansi) const = 0;
    // True when every character is one byte. In the multi-byte code pages (932, 936, 949, 950,
    // 65001) the bytes of "=;\r\n\t \0" never occur inside a character, while "[" and "]" can
    // be the second byte of one.
    virtual bool ansiIsSingleByte() const = 0;

    // The OEM code page, the one cmd.exe reads batch files in; as for the ANSI one.
    virtual std::string oemToUtf8(std::string_view oem) const = 0;
    virtual bool utf8ToOem(std::string_view utf8, std::string& oem) const = 0;
};

// The code pages of a Western Windows, the portable build's: ANSI Windows-1252, OEM 437.
class WesternCodePages final : public CodePages {
  public:
    std::string ansiToUtf8(std::string_view ansi) const override;
    bool utf8ToAnsi(std::string_view utf8, std::string& ansi) const override;
    bool ansiIsSingleByte() const override { return true; }
    std::string oemToUtf8(std::string_view oem) const override;
    bool utf8ToOem(std::string_view utf8, std::string& oem) const override;
};

}  // namespace morvane
