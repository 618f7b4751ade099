/*
 * Draws every match room's pictures into res/official/<folder>, plus the card exchange's emblem
 * and a radio mark. kEvents lists the events. DrawEvent gives each event its own folder and draws
 * all of its pictures in that event's accent colour, and a few folder numbers add or swap
 * pictures. DrawMatchArt loops over the events and then writes the two shared pictures. Each save
 * is written as "save(...) && ok" so that a failure is recorded without skipping the later files.
 */
#include "MatchArt.h"

#include "ChatArt.h"
#include "GameTreeArt.h"

#include <algorithm>
#include <string>

namespace fs = std::filesystem;

namespace {

const Colour kPrimary = Rgb(38, 132, 214), kPrimaryDark = Rgb(18, 92, 170);
const Colour kWhite = Rgb(255, 255, 255), kInk = Rgb(51, 56, 64), kGrey = Rgb(170, 176, 184);
const Colour kOrange = Rgb(246, 135, 40), kGold = Rgb(189, 155, 32), kRed = Rgb(226, 68, 56);

// The events: folder, title and the accent that tells them apart.
struct Event {
    // The number of the folder under res/official, also checked throughout to choose the per-event
    // variants (1031, 1074, 1078, 1079, 1101).
    int folder;
    const char8_t* title;
    // The smaller second line under the title on the card's header.
    const char8_t* line;
    Colour accent;
};

// Twelve events; DrawMatchArt makes one folder for each entry.
const Event kEvents[] = {
    {1031, u8"澄岚经典赛", u8"每日开赛 · 积分排名 · 丰厚奖励", kPrimary},
    {1036, u8"澄岚经典赛 · 周末场", u8"周末开赛 · 积分排名", Rgb(52, 150, 120)},
    {1071, u8"澄岚锦标赛", u8"报名参赛 · 逐轮晋级", Rgb(86, 98, 200)},
    {1072, u8"澄岚锦标赛 · 新秀场", u8"新手专属 · 逐轮晋级", Rgb(60, 160, 190)},
    {1073, u8"澄岚双人赛", u8"两人组队 · 积分共享", Rgb(140, 90, 200)},
    {1074, u8"澄岚豆赛", u8"澄岚豆报名 · 赢取豆子", kOrange},
    {1075, u8"澄岚双人赛 · 周末场", u8"两人组队 · 周末开赛", Rgb(170, 80, 160)},
    {1076, u8"澄岚挑战赛", u8"连胜挑战 · 限时开放", kRed},
    {1077, u8"澄岚大师赛", u8"高手对决 · 邀请参赛", Rgb(120, 110, 60)},
    {1078, u8"澄岚城市赛", u8"代表城市 · 为城市而战", Rgb(40, 140, 90)},
    {1079, u8"澄岚赢卡赛", u8"每日赢卡 · 参赛卡兑换", Rgb(200, 120, 30)},
    {1101, u8"澄岚豆子场", u8"豆子比赛 · 随到随玩", kGold},
};

// Exactly fourteen names, matching the fourteen 70-pixel frames that Cities draws from this array.
const char8_t* const kCities[14] = {u8"南京", u8"无锡", u8"徐州", u8"连云港", u8"扬州", u8"镇江", u8"淮安",
                                    u8"宿迁", u8"常州", u8"盐城", u8"泰州", u8"南通", u8"苏州", u8"其他"};

Colour Lighter(const Colour& c, double t) { return Mix(c, kWhite, t); }

// The event's picture: a card with its title, its line and the plate where
// the panel draws the match number (or the city, or the beans). The panel
// draws it 20 pixels above the content's origin, except for 1101: the card
// starts lower by as much, so the plates meet the panel's positions.
Canvas Design(TextPainter& text, const Event& event, const char8_t* badge)
{
    // For 1101 the card starts at y = 0; for every other event it starts 20 pixels lower. All the
    // card's shapes are placed relative to top.
    const int top = event.folder == 1101 ? 0 : 20;
    Canvas c(730, 583);
    // The card fills 0.5 to 729.5 across and top + 0.5 to 582.5 down. Its colour is the accent
    // lightened 88% toward white.
    c.RoundRect(0.5, top + 0.5, 729.5, 582.5, 14, Lighter(event.accent, 0.88), kWhite);
    c.RoundFrame(0.5, top + 0.5, 729.5, 582.5, 14, 2, Lighter(event.accent, 0.35));
    c.RoundRect(20, top + 20, 710, top + 130, 10, event.accent, Mix(event.accent, kInk, 0.3));
    text.Centered(c, event.title, 40, kWhite, 20, top + 30, 520, top + 90, true);
    text.Centered(c, event.line, 18, Lighter(event.accent, 0.8), 20, top + 88, 520, top + 120);
    // A null badge, as for design.png, leaves out the orange plate and its label; the badged
    // versions go to design_2.png or money.png.
    if (badge != nullptr) {
        c.RoundRect(60, top + 170, 300, top + 212, 8, kOrange, Mix(kOrange, kRed, 0.4));
        text.Centered(c, badge, 20, kWhite, 60, top + 170, 300, top + 212, true);
    }
    const char8_t* lines[] = {u8"比赛时间：以房间公告为准", u8"参赛方式：点击“立即报名”，等待系统分配座位",
                              u8"比赛奖励：按最终积分排名发放", u8"温馨提示：比赛开始后请勿离开座位"};
    // The four info lines sit at fixed y = 280, 314, 348 and 382, not offset by top.
    for (int i = 0; i < 4; ++i) text.At(c, lines[i], 16, kInk, 60, 280 + 34 * i);
    // The plate: the number at 352 or 360 of the panel (372 or 380 here),
    // the city at 352; for 1101 the beans at 306 and the number at 360.
    const int plateTop = event.folder == 1101 ? 296 : 330, plateBottom = 410;
    c.RoundRect(470, plateTop, 727, plateBottom, 8, kWhite, Lighter(event.accent, 0.9));
    c.RoundFrame(470, plateTop, 727, plateBottom, 8, 1, Lighter(event.accent, 0.4));
    if (event.folder == 1101) {
        text.At(c, u8"我的澄岚豆", 14, Lighter(kInk, 0.3), 480, 321);
        text.At(c, u8"参赛编号", 14, Lighter(kInk, 0.3), 480, 377);
    } else {
        // 1078 labels its plate with the city caption, since its number.png is the city strip.
        text.At(c, event.folder == 1078 ? u8"代表城市" : u8"参赛编号", 14, Lighter(kInk, 0.3), 480, 352);
    }
    return c;
}

Canvas Ground(const Colour& accent, double lightness)
{
    // The tile starts filled with the accent lightened toward white; 0.82 is used for ground.png
    // and 0.7 for the darker ground_2.png of 1101.
    Canvas c(32, 32, Lighter(accent, lightness));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x + y) % 16 == 0) c.Blend(x, y, kWhite, 0.5);
    return c;
}

// A soft light from the top, stretched over the panel.
Canvas Effect(const Colour& accent)
{
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            double dx = (x - 32) / 32.0, dy = y / 64.0;
            // The opacity is 0.35 at the top centre (x = 32, y = 0). It falls to 0 at the left
            // edge (dx = -1) and to about 0.005 on the bottom row (dy = 63 / 64).
            double a = std::max(0.0, 0.35 * (1 - dx * dx) * (1 - dy));
            c.Set(x, y, Colour{accent.r, accent.g, accent.b, a});
        }
    return c;
}

// The platform's mark, small enough to stay clear of the design at the
// panel's narrowest.
Canvas Symbol(const Colour& accent)
{
    Canvas c(56, 56);
    c.Disc(28, 28, 26, accent);
    c.Disc(28, 28, 18, kWhite);
    c.Disc(28, 28, 10, kOrange);
    return c;
}

Canvas Prompt(TextPainter& text, const Colour& accent)
{
    Canvas c(520, 40);
    c.RoundRect(0.5, 0.5, 519.5, 39.5, 18, Lighter(accent, 0.2), accent);
    text.Centered(c, u8"文明参赛 · 公平竞技 · 比赛期间请勿离开座位", 16, kWhite, 0, 0, 520, 40);
    return c;
}

// Ten 16 x 23 digits, d at x = 16 d.
Canvas Digits(TextPainter& text, const Colour& accent)
{
    Canvas c(160, 23);
    for (int d = 0; d < 10; ++d) {
        // A one-character, zero-terminated label. For d = 7 it is '7', centred in the cell from x
        // = 112 to 128.
        const char8_t digit[2] = {char8_t(u8'0' + d), 0};
        c.RoundRect(16 * d + 0.5, 0.5, 16 * d + 15.5, 22.5, 3, Mix(accent, kInk, 0.2), accent);
        text.Centered(c, digit, 18, kWhite, 16 * d, 0, 16 * d + 16, 23, true);
    }
    return c;
}

// Fourteen 70 x 32 city frames.
Canvas Cities(TextPainter& text, const Colour& accent)
{
    Canvas c(70 * 14, 32);
    for (int i = 0; i < 14; ++i) {
        // Frame i covers 70 i + 1.5 to 70 i + 68.5, so neighbouring frames are kept 3 pixels
        // apart.
        c.RoundRect(70 * i + 1.5, 1.5, 70 * i + 68.5, 30.5, 6, accent, Mix(accent, kInk, 0.3));
        text.Centered(c, kCities[i], 16, kWhite, 70 * i, 0, 70 * i + 70, 32, true);
    }
    return c;
}

// Four cells: normal, hover, pressed, disabled.
Canvas Button(TextPainter& text, int cx, int cy, const char8_t* label, const Colour& top, const Colour& bottom, int size)
{
    Canvas strip(cx * 4, cy);
    for (int cell = 0; cell < 4; ++cell) {
        Colour t = top, b = bottom;
        // Hover lightens both colours by 20%, pressed moves both 20% toward the ink colour, and
        // disabled replaces them with fixed greys and greys the label.
        if (cell == 1) t = Lighter(t, 0.2), b = Lighter(b, 0.2);
        if (cell == 2) t = Mix(t, kInk, 0.2), b = Mix(b, kInk, 0.2);
        if (cell == 3) t = Rgb(214, 218, 222), b = Rgb(190, 194, 200);
        const double shift = cell == 2 ? 1 : 0;
        // The radius of cy / 2 - 1 makes the ends fully round, for example 16 for a 34-pixel
        // button inset by 1.
        strip.RoundRect(cx * cell + 1, 1, cx * cell + cx - 1, cy - 1, cy / 2.0 - 1, t, b);
        // Unlike the installer's strips, each cell is drawn straight into the strip at x = cx *
        // cell. The pressed cell's text box is shifted by one pixel.
        text.Centered(strip, label, size, cell == 3 ? kGrey : kWhite, cx * cell + int(shift), int(shift),
                      cx * cell + cx + int(shift), cy + int(shift), true);
    }
    return strip;
}

bool DrawEvent(TextPainter& text, const fs::path& folder, const Event& event)
{
    // The event folder is created before any save, since the saves only write files.
    fs::create_directories(folder);
    auto save = [&](const Canvas& picture, const char* name) { return picture.Save((folder / name).string()); };
    const Colour& accent = event.accent;
    bool ok = save(Design(text, event, nullptr), "design.png");
    if (event.folder == 1031 || event.folder == 1101)
        ok = save(Design(text, event, event.folder == 1031 ? u8"团体赛" : u8"大奖场"), "design_2.png") && ok;
    if (event.folder == 1074) ok = save(Design(text, event, u8"奖金赛"), "money.png") && ok;
    ok = save(Ground(accent, 0.82), "ground.png") && ok;
    if (event.folder == 1101) ok = save(Ground(accent, 0.7), "ground_2.png") && ok;
    ok = save(Effect(accent), "effect.png") && ok;
    ok = save(Symbol(accent), "symbol.png") && ok;
    ok = save(Prompt(text, accent), "prompt.png") && ok;
    // The same file name holds the city strip for 1078 and the ten digits for every other event.
    ok = save(event.folder == 1078 ? Cities(text, accent) : Digits(text, accent), "number.png") && ok;
    ok = save(Button(text, 110, 34, u8"比赛规则", Lighter(accent, 0.15), accent, 15), "behave.png") && ok;
    ok = save(Button(text, 110, 34, u8"积分排行", Lighter(accent, 0.15), accent, 15), "integr.png") && ok;
    ok = save(Button(text, 150, 48, u8"立即报名", Rgb(255, 170, 60), kOrange, 20), "enroll.png") && ok;
    ok = save(Button(text, 150, 48, u8"退出比赛", Rgb(150, 160, 172), Rgb(110, 120, 132), 20), "secede.png") && ok;
    if (event.folder == 1079)
        ok = save(Button(text, 130, 40, u8"领取参赛卡", Rgb(255, 200, 80), kGold, 16), "GetMoney.png") && ok;
    return ok;
}

Canvas Emblem(TextPainter& text)
{
    Canvas c(100, 100);
    c.RoundRect(8, 14, 92, 86, 8, Rgb(255, 190, 90), kOrange);
    c.RoundFrame(8, 14, 92, 86, 8, 2, Mix(kOrange, kInk, 0.3));
    c.Disc(50, 44, 16, kWhite);
    text.Centered(c, u8"卡", 20, kOrange, 34, 28, 66, 60, true);
    text.Centered(c, u8"参赛卡", 14, kWhite, 8, 62, 92, 84, true);
    return c;
}

// Two rows of a 13-pixel mark (unselected, selected); the right half is
// never drawn. The ring stays inside its cell's edge pixels, which a
// wider ring would half cover into nubs at its four extremes.
Canvas Radio()
{
    Canvas c(26, 26);
    for (int row = 0; row < 2; ++row) {
        c.Disc(6.5, 13 * row + 6.5, 5.6, kPrimary);
        c.Disc(6.5, 13 * row + 6.5, 4.4, kWhite);
        if (row == 1) c.Disc(6.5, 13 * row + 6.5, 2.8, kPrimaryDark);
    }
    return Keyed(c);
}

}  // namespace

bool DrawMatchArt(TextPainter& text, const fs::path& res)
{
    bool ok = true;
    // Each event gets res/official/<folder number>; for example 1031 goes to res/official/1031.
    for (const Event& event : kEvents) ok = DrawEvent(text, res / "official" / std::to_string(event.folder), event) && ok;
    fs::create_directories(res / "room" / "change");
    ok = Emblem(text).Save((res / "room" / "change" / "emblem.png").string()) && ok;
    fs::create_directories(res / "Common" / "Button");
    // The radio mark is written as a BMP from the keyed canvas, unlike the PNGs above.
    ok = WriteBmp((res / "Common" / "Button" / "radio.bmp").string(), Radio()) && ok;
    return ok;
}
