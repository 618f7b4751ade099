#pragma once
// Writes the IP-to-place database that CIPLocator reads ("citywry.dat"): an
// 8-byte header, the address records with their place data, and the index
// sorted by start address at the end. Each range may be written in any of
// the file's forms, so that tests can reach every path of the reader.

#include <cstdint>
#include <string>
#include <vector>

class CIPLocationWriter {
public:
    // How a range's place data is stored.
    enum class Form {
        Inline,               // country text, then the area
        CountryRedirect,      // 2 and the offset of the country text, then the area
        FullRedirect,         // 1 and the offset of "country text, area"
        FullRedirectCountry,  // 1 and the offset of "2, offset of the country text, area"
    };
    enum class AreaForm {
        Inline,    // the area text
        None,      // a 0 byte: no area
        Redirect,  // 2 and the offset of the area text
    };

    // start and end: host-order addresses (the first dotted part in the most
    // significant byte), end included. Texts are written as given (GBK).
    void AddRange(std::uint32_t start, std::uint32_t end, const std::string& country, const std::string& area,
                  Form form = Form::Inline, AreaForm areaForm = AreaForm::Inline);
    std::string Build() const;

    // "a.b.c.d" as a host-order address; false when it is not one.
    static bool ParseAddress(const std::string& text, std::uint32_t& address);

private:
    struct tagRange {
        std::uint32_t start;
        std::uint32_t end;
        std::string country;
        std::string area;
        Form form;
        AreaForm areaForm;
    };
    std::vector<tagRange> m_Ranges;
};
