// Compiles a readable list of places into the IP-to-place database:
//   citywry write <places.txt> <citywry.dat>
// Each line of the list (UTF-8) is "start end country [area]" with dotted
// addresses, end included; "-" stands for no area; '#' starts a comment.
// Texts are stored in GBK. A country named again is stored once and pointed
// at (the file's country redirect), a repeated country and area pair once as
// a whole (the full redirect), as the operator's files do.
#include "IPLocationWriter.h"

#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

bool ToGbk(const std::string& utf8, std::string& gbk)
{
    iconv_t convert = iconv_open("GBK", "UTF-8");
    if (convert == iconv_t(-1)) return false;
    std::string in = utf8;
    gbk.assign(in.size() * 2 + 4, '\0');
    char* from = in.data();
    char* to = gbk.data();
    size_t left = in.size(), room = gbk.size();
    bool ok = iconv(convert, &from, &left, &to, &room) != size_t(-1);
    iconv_close(convert);
    gbk.resize(gbk.size() - room);
    return ok;
}

int Write(const char* sourcePath, const char* outputPath)
{
    std::ifstream source(sourcePath);
    if (!source) {
        std::fprintf(stderr, "cannot read %s\n", sourcePath);
        return 1;
    }
    CIPLocationWriter writer;
    std::map<std::string, int> countries;
    std::map<std::string, int> places;
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
        std::size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        std::string startText, endText, country, area;
        if (!(fields >> startText)) continue;
        std::uint32_t start = 0, end = 0;
        fields >> endText >> country >> area;
        if (!CIPLocationWriter::ParseAddress(startText, start) || !CIPLocationWriter::ParseAddress(endText, end) ||
            country.empty() || end < start) {
            std::fprintf(stderr, "%s:%d: expected \"start end country [area]\"\n", sourcePath, number);
            return 1;
        }
        if (area == "-") area.clear();
        std::string gbkCountry, gbkArea;
        if (!ToGbk(country, gbkCountry) || !ToGbk(area, gbkArea)) {
            std::fprintf(stderr, "%s:%d: not writable in GBK\n", sourcePath, number);
            return 1;
        }
        auto form = CIPLocationWriter::Form::Inline;
        if (places[country + "\n" + area]++ > 0)
            form = CIPLocationWriter::Form::FullRedirect;
        else if (countries[country]++ > 0)
            form = CIPLocationWriter::Form::CountryRedirect;
        writer.AddRange(start, end, gbkCountry, gbkArea, form,
                        area.empty() ? CIPLocationWriter::AreaForm::None : CIPLocationWriter::AreaForm::Inline);
    }
    std::string bytes = writer.Build();
    std::ofstream output(outputPath, std::ios::binary);
    output.write(bytes.data(), std::streamsize(bytes.size()));
    if (!output.good()) {
        std::fprintf(stderr, "cannot write %s\n", outputPath);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "write") return Write(argv[2], argv[3]);
    std::fprintf(stderr, "usage: citywry write <places.txt> <citywry.dat>\n");
    return 2;
}
