// The skin library's pictures: the skinned scroll bars (cells of 19-pixel
// pitch: arrows, thumbs and grips in three states, and the tracks), the
// menu's hot entry in three pieces, the splitter's button; and the record
// that hands them, with the default font, to the library. The same blues as
// the login window's.
#include "SkinLibraryArt.h"
#include "Canvas.h"
#include "SkinRecord.h"

#include <fstream>

namespace {

const Colour kPrimary = Rgb(38, 132, 214), kPrimaryDark = Rgb(18, 92, 170), kPrimaryLight = Rgb(224, 239, 252);
const Colour kWhite = Rgb(255, 255, 255), kTrack = Rgb(240, 244, 248), kTrackEdge = Rgb(222, 229, 237);
const Colour kThumb = Rgb(196, 212, 230), kThumbEdge = Rgb(160, 184, 212);

Colour Lighter(const Colour& c, double t) { return Mix(c, kWhite, t); }

enum State { NORMAL, HOT, PRESSED };
constexpr int kPitch = 19, kCell = 16, kAcrossRow = 57;

// A 16 × 16 arrow button; `dx`, `dy` the way it points.
Canvas ArrowCell(State state, int dx, int dy)
{
    Canvas c(kCell, kCell, kTrack);
    if (state != NORMAL) {
        Colour top = state == PRESSED ? kPrimary : kPrimaryLight;
        Colour bottom = state == PRESSED ? kPrimaryDark : Lighter(kPrimary, 0.6);
        c.RoundRect(1, 1, 15, 15, 3, top, bottom);
    }
    Colour ink = state == PRESSED ? kWhite : kPrimaryDark;
    double mx = 8, my = 8;
    // A chevron: two strokes meeting at the tip.
    double tipX = mx + dx * 2.5, tipY = my + dy * 2.5;
    double backX = mx - dx * 1.5, backY = my - dy * 1.5;
    c.Line(backX + dy * 3.5, backY + dx * 3.5, tipX, tipY, 1.8, ink);
    c.Line(backX - dy * 3.5, backY - dx * 3.5, tipX, tipY, 1.8, ink);
    return c;
}

// A thumb cell: a rounded plate filling 16 × 16 with 1 pixel to spare
// across, so its caps and stretched middle join seamlessly.
Canvas ThumbCell(State state, bool upright)
{
    Canvas c(kCell, kCell, kTrack);
    Colour fill = state == PRESSED ? kPrimary : state == HOT ? Lighter(kPrimary, 0.45) : kThumb;
    Colour edge = state == PRESSED ? kPrimaryDark : state == HOT ? kPrimary : kThumbEdge;
    if (upright) {
        c.RoundRect(2, 0, 14, 16, 3, Lighter(fill, 0.15), fill);
        c.RoundFrame(2, 0, 14, 16, 3, 1, edge);
    } else {
        c.RoundRect(0, 2, 16, 14, 3, Lighter(fill, 0.15), fill);
        c.RoundFrame(0, 2, 16, 14, 3, 1, edge);
    }
    return c;
}

// The grip lies over the middle of a long thumb: the thumb's straight middle
// section, repeated over the cell, with three ridges.
Canvas GripCell(State state, bool upright)
{
    Canvas thumb = ThumbCell(state, upright), c(kCell, kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) c.Set(x, y, upright ? thumb.At(x, kCell / 2) : thumb.At(kCell / 2, y));
    Colour ink = state == PRESSED ? Rgb(255, 255, 255, 0.8) : state == HOT ? kPrimaryDark : kThumbEdge;
    for (int i = -1; i <= 1; ++i) {
        double at = 8 + i * 3;
        if (upright) c.Line(5, at, 11, at, 1, ink);
        else c.Line(at, 5, at, 11, 1, ink);
    }
    return c;
}

Canvas TrackCell(bool upright)
{
    Canvas c(kCell, kCell, kTrack);
    // Hairlines along the track's sides.
    for (int i = 0; i < kCell; ++i) {
        if (upright) c.Set(0, i, kTrackEdge), c.Set(kCell - 1, i, kTrackEdge);
        else c.Set(i, 0, kTrackEdge), c.Set(i, kCell - 1, kTrackEdge);
    }
    return c;
}

Canvas ScrollBarPicture()
{
    Canvas picture(5 * kPitch, 6 * kPitch, kTrack);
    for (int s = NORMAL; s <= PRESSED; ++s) {
        auto state = State(s);
        int upright = s * kPitch, across = kAcrossRow + s * kPitch;
        picture.Draw(ArrowCell(state, 0, -1), 0, upright);
        picture.Draw(ArrowCell(state, 0, 1), 19, upright);
        picture.Draw(ArrowCell(state, -1, 0), 0, across);
        picture.Draw(ArrowCell(state, 1, 0), 19, across);
        picture.Draw(ThumbCell(state, true), 38, upright);
        picture.Draw(ThumbCell(state, false), 38, across);
        picture.Draw(GripCell(state, true), 57, upright);
        picture.Draw(GripCell(state, false), 57, across);
    }
    picture.Draw(TrackCell(true), 76, 0);
    picture.Draw(TrackCell(false), 76, kAcrossRow);
    return picture;
}

// The hot entry: a blue plate, rounded at its ends, cut into the left end,
// the middle that is stretched and the right end. White text reads on it.
constexpr int kEntryHeight = 22, kEnd = 4;

Canvas HotEntryPiece(int from, int width)
{
    Canvas whole(3 * kEnd, kEntryHeight);
    whole.RoundRect(0.5, 0.5, 3 * kEnd - 0.5, kEntryHeight - 0.5, 3, Lighter(kPrimary, 0.12), kPrimaryDark);
    whole.Line(2.5, 1.5, 3 * kEnd - 2.5, 1.5, 1, Rgb(255, 255, 255, 0.3));
    Canvas piece(width, kEntryHeight);
    for (int y = 0; y < kEntryHeight; ++y)
        for (int x = 0; x < width; ++x) piece.Set(x, y, whole.At(from + x, y));
    return piece;
}

// The splitter's button for an upright bar, 9 × 48 a cell: collapse (the
// arrow points left) and expand (right), each normal and hot.
Canvas SplitterButton()
{
    const int cx = 9, cy = 48;
    Canvas strip(4 * cx, cy);
    for (int cell = 0; cell < 4; ++cell) {
        Canvas c(cx, cy);
        bool hot = cell % 2 == 1, collapse = cell < 2;
        c.RoundRect(0.5, 0.5, cx - 0.5, cy - 0.5, 3, hot ? Lighter(kPrimary, 0.1) : Lighter(kPrimary, 0.35),
                    hot ? kPrimaryDark : kPrimary);
        double d = collapse ? -1 : 1, mx = cx / 2.0, my = cy / 2.0;
        c.Line(mx - d * 1.5, my - 3.5, mx + d * 1.5, my, 1.5, kWhite);
        c.Line(mx - d * 1.5, my + 3.5, mx + d * 1.5, my, 1.5, kWhite);
        strip.Draw(c, cell * cx, 0);
    }
    return strip;
}

}  // namespace

bool DrawSkinLibraryArt(const std::filesystem::path& res)
{
    std::filesystem::path folder = res / "Skin";
    std::filesystem::create_directories(folder);
    bool ok = true;
    auto save = [&](const Canvas& canvas, const char* name) { ok = canvas.Save((folder / name).string()) && ok; };
    save(ScrollBarPicture(), "ScrollBar.png");
    save(HotEntryPiece(0, kEnd), "MenuItemLeft.png");
    save(HotEntryPiece(kEnd, kEnd), "MenuItemMiddle.png");
    save(HotEntryPiece(2 * kEnd, kEnd), "MenuItemRight.png");
    save(SplitterButton(), "SplitterButton.png");

    CSkinRecord record;
    record.m_FontHeight = 12;
    record.m_FontWeight = 400;
    record.m_FontFace = "\xCB\xCE\xCC\xE5";  // 宋体, in GBK as the system names it
    record.m_ScrollPicture = "\\Skin\\ScrollBar.png";
    record.m_MenuItemLeft = "\\Skin\\MenuItemLeft.png";
    record.m_MenuItemMiddle = "\\Skin\\MenuItemMiddle.png";
    record.m_MenuItemRight = "\\Skin\\MenuItemRight.png";
    record.m_SplitterButton = "\\Skin\\SplitterButton.png";
    std::vector<uint8_t> bytes = record.Serialize();
    std::ofstream out(folder / "SkinRecord.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return ok && !bytes.empty() && bool(out);
}
