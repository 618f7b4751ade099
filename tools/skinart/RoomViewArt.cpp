/*
 * Draws the room view's bitmaps and PNGs under the given res folder and writes sign/item.ini
 * beside them. Strip is the common builder: it lays out a row of state cells, draws an optional
 * plate in each and calls a glyph function with that state's ink and offset. Tool bar buttons go
 * through LabelStrip and then OnToolBar, so they sit on the bar's own ground, while chat bar
 * buttons go through Keyed. Each write is folded into one result, so a failed file does not stop
 * the rest, and the function returns false if any write failed.
 */
#include "RoomViewArt.h"

#include "ChatArt.h"
#include "GameTreeArt.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

const Colour kPrimary = Rgb(38, 132, 214), kPrimaryDark = Rgb(18, 92, 170), kPrimaryLight = Rgb(224, 239, 252);
const Colour kWhite = Rgb(255, 255, 255), kInk = Rgb(51, 56, 64), kGrey = Rgb(170, 176, 184);
const Colour kPaleGrey = Rgb(236, 239, 242), kOrange = Rgb(246, 135, 40), kRed = Rgb(226, 68, 56);

Colour Lighter(const Colour& c, double t) { return Mix(c, kWhite, t); }

using Glyph = std::function<void(Canvas&, double x, double y, const Colour& ink)>;

// cells cells of cx x cy: normal, hover, pressed, disabled (three: without disabled).
Canvas Strip(int cx, int cy, int cells, const Glyph& glyph, bool plate)
{
    // Cell i sits at x = cx * i, so a 52-wide tool button with four cells makes a 208 x 22 strip.
    Canvas strip(cx * cells, cy);
    for (int cell = 0; cell < cells; ++cell) {
        // Only cells 1 to 3 have a state of their own, so with three cells there is no disabled
        // cell.
        const bool hover = cell == 1, pressed = cell == 2, disabled = cell == 3;
        Canvas c(cx, cy);
        // Hover and pressed always get a plate; normal and disabled get one only when plate is
        // true, otherwise they hold just the glyph on a clear ground.
        if (plate || hover || pressed) {
            Colour top = pressed ? Rgb(200, 221, 242) : hover ? kWhite : Rgb(248, 251, 254);
            Colour bottom = pressed ? Rgb(184, 210, 238) : hover ? kPrimaryLight : Rgb(228, 237, 246);
            // The 0.5 insets put the 1-pixel frame on pixel centres, so the edge stays sharp.
            c.RoundRect(0.5, 0.5, cx - 0.5, cy - 0.5, 3, top, bottom);
            c.RoundFrame(0.5, 0.5, cx - 0.5, cy - 0.5, 3, 1, hover || pressed ? kPrimary : Rgb(170, 196, 222));
        }
        // The pressed cell moves its glyph one pixel right and down.
        const double shift = pressed ? 1 : 0;
        glyph(c, shift, shift, disabled ? kGrey : hover ? kPrimaryDark : kPrimary);
        strip.Draw(c, cx * cell, 0);
    }
    return strip;
}

// A labelled tool bar button: icon and text.
Canvas LabelStrip(TextPainter& text, int cx, const char8_t* label, const Glyph& icon)
{
    return Strip(cx, 22, 4,
                 [&](Canvas& c, double x, double y, const Colour& ink) {
                     // The icon starts 3 pixels in, and the label starts at x 21, after the
                     // 16-pixel icon area; both take the pressed shift.
                     icon(c, x + 3, y + 3, ink);
                     text.At(c, label, 12, ink, int(x) + 21, int(y) + 16);
                 },
                 false);
}

void Cross(Canvas& c, double x, double y, const Colour& ink)
{
    c.Line(x + 3, y + 3, x + 12, y + 12, 2, ink);
    c.Line(x + 12, y + 3, x + 3, y + 12, 2, ink);
}

void Bolt(Canvas& c, double x, double y, const Colour& ink)
{
    // Bolt ignores ink and is orange in every cell, the disabled one included.
    c.Line(x + 9, y + 1, x + 4, y + 8, 2, kOrange);
    c.Line(x + 4, y + 8, x + 11, y + 8, 2, kOrange);
    c.Line(x + 11, y + 8, x + 6, y + 15, 2, kOrange);
}

void Gear(Canvas& c, double x, double y, const Colour& ink)
{
    c.Disc(x + 8, y + 8, 6, ink);
    c.Disc(x + 8, y + 8, 2.5, kWhite);
}

void Glass(Canvas& c, double x, double y, const Colour& ink)
{
    c.RoundFrame(x + 1.5, y + 1.5, x + 10.5, y + 10.5, 4.5, 1.8, ink);
    c.Line(x + 9.5, y + 9.5, x + 14.5, y + 14.5, 2.4, ink);
}

void Chair(Canvas& c, double x, double y, const Colour& ink)
{
    c.Line(x + 4, y + 2, x + 4, y + 15, 2, ink);
    c.Line(x + 4, y + 9, x + 12, y + 9, 2, ink);
    c.Line(x + 12, y + 9, x + 12, y + 15, 2, ink);
}

void Arrow(Canvas& c, double x, double y, const Colour& ink)
{
    c.Line(x + 2, y + 8, x + 13, y + 8, 2, ink);
    c.Line(x + 9, y + 4, x + 13, y + 8, 2, ink);
    c.Line(x + 9, y + 12, x + 13, y + 8, 2, ink);
}

void Smile(Canvas& c, double x, double y, const Colour&)
{
    // The chat face picture is the same in every state; only the pressed shift moves it, and the
    // minus 2 offsets pull it into the cell's corner.
    c.Draw(ChatFace(0), int(x) - 2, int(y) - 2);
}

void Lines(Canvas& c, double x, double y, const Colour& ink)
{
    for (int i = 0; i < 3; ++i) c.Line(x + 3, y + 4 + i * 4, x + 13, y + 4 + i * 4, 1.6, ink);
}

void Slash(Canvas& c, double x, double y, const Colour& ink)
{
    c.Line(x + 4, y + 13, x + 12, y + 3, 2, ink);
    c.Line(x + 3, y + 8, x + 7, y + 8, 2, ink);
}

void Option(Canvas& c, double x, double y, const Colour& ink)
{
    c.RoundFrame(x + 2, y + 3, x + 14, y + 13, 2, 1.5, ink);
    c.Line(x + 5, y + 8, x + 11, y + 8, 1.5, ink);
}

void Speaker(Canvas& c, double x, double y, const Colour& ink)
{
    c.RoundRect(x + 2, y + 6, x + 6, y + 11, 0.5, ink, ink);
    // Five lines from slightly different starting heights fill the speaker's cone from x + 6 to x
    // + 11.
    for (int i = 0; i < 5; ++i) c.Line(x + 6, y + 6 - i * 0.8, x + 11, y + 2, 1.5, ink);
    c.Line(x + 6, y + 11, x + 11, y + 15, 1.5, ink);
    c.Line(x + 11, y + 2, x + 11, y + 15, 1.5, ink);
}

void Related(Canvas& c, double x, double y, const Colour& ink)
{
    c.Disc(x + 8, y + 5, 3, ink);
    c.RoundRect(x + 3, y + 9, x + 13, y + 15, 3, ink, ink);
}

void Shield(Canvas& c, double x, double y, const Colour& ink)
{
    c.RoundRect(x + 3, y + 2, x + 13, y + 10, 2, ink, ink);
    c.Line(x + 3, y + 9, x + 8, y + 15, 2, ink);
    c.Line(x + 13, y + 9, x + 8, y + 15, 2, ink);
}

void Whisper(Canvas& c, double x, double y, const Colour& ink)
{
    c.RoundFrame(x + 1.5, y + 2.5, x + 14.5, y + 11.5, 4, 1.5, ink);
    c.Line(x + 5, y + 11, x + 3, y + 15, 1.5, ink);
}

void Layout(Canvas& c, double x, double y, const Colour& ink)
{
    c.RoundFrame(x + 1.5, y + 1.5, x + 14.5, y + 14.5, 1, 1.2, ink);
    c.Line(x + 2, y + 9, x + 14, y + 9, 1.2, ink);
    c.Line(x + 9, y + 2, x + 9, y + 9, 1.2, ink);
}

void Drop(Canvas& c, double x, double y, const Colour& ink)
{
    c.Line(x + 1, y + 7, x + 4, y + 10, 1.4, ink);
    c.Line(x + 4, y + 10, x + 7, y + 7, 1.4, ink);
}

// The caption bars' piece: a 2-pixel left end, a middle that is stretched
// and a 3-pixel right end, 21 pixels high.
Canvas GroupButton()
{
    // One 40-pixel piece holds both ends and the middle; the skin cuts it as the header comment
    // describes.
    Canvas c(40, 21);
    c.RoundRect(0, 0, 40, 21, 2, Lighter(kPrimary, 0.82), Lighter(kPrimary, 0.55));
    c.Line(0, 20.5, 40, 20.5, 1, Lighter(kPrimaryDark, 0.3));
    c.Line(0, 0.5, 40, 0.5, 1, kWhite);
    return c;
}

Canvas ToolBarGround(int width = 64)
{
    Canvas c(width, 22);
    c.RoundRect(0, 0, width, 22, 0, Rgb(250, 252, 255), Rgb(226, 236, 247));
    c.Line(0, 21.5, width, 21.5, 1, Rgb(190, 208, 228));
    return c;
}

// A tool bar strip on the bar's own ground: the bar draws its items opaque.
Canvas OnToolBar(const Canvas& strip)
{
    // The ground is as wide as the whole strip, so every cell gets the bar's background, including
    // the plateless normal and disabled cells.
    Canvas ground = ToolBarGround(strip.Width());
    ground.Draw(strip, 0, 0);
    return ground;
}

Canvas Notice()
{
    Canvas c(16, 16);
    c.RoundRect(1, 3, 15, 13, 2, kOrange, Rgb(222, 110, 20));
    c.Line(4, 8, 12, 8, 1.6, kWhite);
    c.Disc(8, 5.5, 1.2, kWhite);
    return c;
}

}  // namespace

bool DrawRoomViewArt(TextPainter& text, const std::string& resFolder)
{
    const fs::path res(resFolder), room = res / "room", toolbar = room / "Toolbar", chat = room / "Chat",
        msg = res / "Msg", sign = res / "sign";
    // create_directories without an error_code throws on failure instead of reporting through ok.
    for (const fs::path& folder : {room, toolbar, chat, msg, sign}) fs::create_directories(folder);
    bool ok = true;
    // The write comes before && ok, so every file is still attempted after an earlier failure.
    auto bmp = [&](const fs::path& path, const Canvas& canvas) { ok = WriteBmp(path.string(), canvas) && ok; };
    auto png = [&](const fs::path& path, const Canvas& canvas) { ok = canvas.Save(path.string()) && ok; };

    bmp(room / "Group_button.bmp", GroupButton());
    bmp(toolbar / "bg.bmp", ToolBarGround());
    const struct {
        const char* file;
        const char8_t* label;
        Glyph icon;
    } tools[] = {
        {"Close_button.bmp", u8"关闭", Cross},      {"Green_Channel_button.bmp", u8"快速通道", Bolt},
        {"Set_button.bmp", u8"设置", Gear},         {"Find_user_button.bmp", u8"查找", Glass},
        {"Search_chair.bmp", u8"找座位", Chair},    {"Join_button.bmp", u8"加入", Arrow},
    };
    for (const auto& tool : tools) {
        // The length counts UTF-8 code units, and each label character here takes three, so
        // dividing by 3 gives the character count. For example, a two-character label of 6 units
        // gives 26 + 2 * 13 = 52, and a four-character label gives 78.
        const int width = 26 + int(std::char_traits<char8_t>::length(tool.label)) / 3 * 13;
        bmp(toolbar / tool.file, OnToolBar(LabelStrip(text, width, tool.label, tool.icon)));
    }

    bmp(chat / "bg.bmp", ToolBarGround());
    // Saved as PNG, these keep their alpha instead of being keyed.
    png(chat / "face.png", Strip(20, 20, 3, Smile, false));  // drawn with their alpha
    png(chat / "color.png", Strip(20, 20, 3, [](Canvas& c, double x, double y, const Colour&) {
            c.Disc(x + 7, y + 8, 4, kRed);
            c.Disc(x + 13, y + 8, 4, kPrimary);
            c.Disc(x + 10, y + 13, 4, Rgb(60, 160, 90));
        }, false));
    png(chat / "clear.png", Strip(20, 20, 3, Cross, false));

    const struct {
        const char* file;
        Glyph glyph;
    } bar[] = {
        {"chat_layout.bmp", Layout}, {"Expression_1.bmp", Smile}, {"Command_1.bmp", Slash}, {"Prefix_1.bmp", Lines},
        {"Option_1.bmp", Option},    {"Speaker.bmp", Speaker},    {"Related.bmp", Related}, {"Related_1.bmp", Related},
        {"Manage.bmp", Shield},      {"Send_1.bmp", Arrow},       {"Private.bmp", Whisper},
        // The chat bar in the layout mode under the tables.
        {"Expression.bmp", Smile},   {"Command.bmp", Slash},      {"prefix.bmp", Lines},    {"option.bmp", Option},
        {"Send.bmp", Arrow},
    };
    // Each button is four 20 x 20 cells with a plate, making 80 x 20. Related and Related_1, like
    // Expression_1 and Expression, get identical art.
    for (const auto& button : bar) bmp(room / button.file, Keyed(Strip(20, 20, 4, button.glyph, true)));
    // The drop arrow is half width: four 10 x 20 cells, making 40 x 20, written twice under two
    // names.
    bmp(room / "Drop_1.bmp", Keyed(Strip(10, 20, 4, Drop, true)));
    bmp(room / "Drop.bmp", Keyed(Strip(10, 20, 4, Drop, true)));

    png(msg / "notice.png", Notice());

    // GBK, as the room reads it: the narrow literals are compiled to it.
    std::ofstream items(sign / "item.ini", std::ios::binary);
    // Six names give sections item_1 to item_6, with CRLF line ends written unchanged because of
    // the binary mode.
    const char* names[] = {"红旗", "明星", "爱心", "王冠", "钻石", "守护"};
    for (int i = 0; i < 6; ++i) items << "[item_" << i + 1 << "]\r\nName=" << names[i] << "\r\n";
    // bool(items) is false if the file failed to open or any write to it failed.
    return ok && bool(items);
}
