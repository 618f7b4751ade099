/*
 * Keeps the state of one table (chair users, watcher count, playing and locked flags, focus, hover
 * chair) and draws its cell from a CTableResource. Each setter changes the state and then asks the
 * owning frame view to redraw this table through AskUpdate, forcing it for focus, hover and
 * playing changes; a setter that finds no change returns before asking. DrawTableView fills the
 * cell, runs eight drawing passes over the table picture, the chairs and the seated users, then
 * draws the lock, table number, watcher count and focus frame on top. Every chair loop is capped
 * by ChairsShown.
 */
#include "TableView.h"

#include "IRankTierManager.h"
#include "PlayerPictureCache.h"
#include "TableResource.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Red goes in the low byte, green in the next and blue in the third, so Rgb(255, 230, 0) is
// 0x00E6FF.
constexpr DWORD Rgb(int r, int g, int b) { return DWORD(r) | (DWORD(g) << 8) | (DWORD(b) << 16); }
constexpr DWORD kWatchColour = Rgb(255, 230, 0);
constexpr DWORD kFocusColour = Rgb(249, 219, 81);
constexpr int kLevelLineHeight = 15;
constexpr int kWatchWidth = 25;

// The whole picture at (x, y).
void DrawWhole(ITableCanvas& canvas, const tagTablePicture& picture, int x, int y)
{
    // A null picture draws nothing, so a picture the layout file did not name leaves its place
    // empty.
    if (!picture.IsNull()) canvas.DrawPicture(picture, x, y, picture.nWidth, picture.nHeight, 0, 0);
}

}  // namespace

CTableView::CTableView() : m_bFocus(0), m_wHoverChair(kInvalidChairID), m_pITableFrameView(nullptr), m_pFrameState(nullptr)
{
    // Zeroes the table: no users, no watchers, table id 0, neither playing nor locked.
    std::memset(&m_State, 0, sizeof(m_State));
}

void CTableView::SetupTable(WORD tableId, WORD chairCount, ITableFrameView* owner)
{
    m_State.wTableID = tableId;
    m_State.wChairCount = chairCount;
    m_pITableFrameView = owner;
}

bool CTableView::SetChairUser(WORD chair, IUserItem* user, bool watcher)
{
    // Watchers are only counted, but the chair index is still checked for them.
    if (chair >= kMaxTableChairs) return false;
    if (watcher) {
        // The count stops at its top rather than wrapping to none.
        if (user == nullptr) {
            if (m_State.wWatchCount > 0) --m_State.wWatchCount;
        } else if (m_State.wWatchCount < 0xFFFF) {
            ++m_State.wWatchCount;
        }
    } else {
        m_State.pIUserItem[chair] = user;
    }
    // A chair change asks for a redraw without forcing it, as does a lock change.
    AskUpdate(false);
    return true;
}

void CTableView::SetTableFocus(bool focus)
{
    // Comparing as bools means any nonzero stored byte counts as true.
    if ((m_bFocus != 0) == focus) return;
    m_bFocus = focus ? 1 : 0;
    AskUpdate(true);
}

void CTableView::SetHoverChair(WORD chair)
{
    if (m_wHoverChair == chair) return;
    m_wHoverChair = chair;
    AskUpdate(true);
}

void CTableView::SetTablePlaying(bool playing)
{
    if ((m_State.bTablePlaying != 0) == playing) return;
    m_State.bTablePlaying = playing ? 1 : 0;
    AskUpdate(true);
}

void CTableView::SetTableLocked(bool locked)
{
    if ((m_State.bTableLocked != 0) == locked) return;
    m_State.bTableLocked = locked ? 1 : 0;
    AskUpdate(false);
}

void CTableView::SetWatchCount(WORD count)
{
    // Sets the count without asking for a redraw.
    m_State.wWatchCount = count;
}

IUserItem* CTableView::GetChairUser(WORD chair)
{
    return chair < kMaxTableChairs ? m_State.pIUserItem[chair] : nullptr;
}

WORD CTableView::GetFreeChairCount(WORD* lastFree)
{
    WORD free = 0, last = kInvalidChairID;
    // Only the first ChairsShown chairs count; with 4 chairs and chairs 0 and 2 taken, free is 2
    // and last is 3; a full table gives 0 and kInvalidChairID.
    for (int chair = 0; chair < ChairsShown(); ++chair) {
        if (m_State.pIUserItem[chair] != nullptr) continue;
        ++free;
        last = WORD(chair);
    }
    if (lastFree != nullptr) *lastFree = last;
    return free;
}

int CTableView::ChairsShown() const
{
    return m_State.wChairCount < kMaxTableChairs ? m_State.wChairCount : kMaxTableChairs;
}

void CTableView::AskUpdate(bool force)
{
    if (m_pITableFrameView != nullptr) m_pITableFrameView->UpdateTableView(m_State.wTableID, force);
}

UINT CTableView::NameFormat(UINT style)
{
    // Bit 0x04 is tested before 0x02, so style 0x06 is left-aligned, and 0x10 wins over 0x20; a
    // style with none of 0x10, 0x20 or 0x40 adds no vertical flag.
    UINT format = TDT_WORDBREAK | TDT_END_ELLIPSIS | TDT_EDITCONTROL;
    if ((style & 0x04) != 0) format |= TDT_LEFT;
    else if ((style & 0x02) != 0) format |= TDT_CENTER;
    else format |= TDT_RIGHT;
    if ((style & 0x10) != 0) format |= TDT_TOP;
    else if ((style & 0x20) != 0) format |= TDT_VCENTER;
    else if ((style & 0x40) != 0) format |= TDT_BOTTOM;
    return format;
}

const char* CTableView::LevelText(const tagRoomUserRecord& user) const
{
    // Without a frame view or rank manager there is no level text; without frame state the server
    // type passed is 0.
    IRankTierManager* level = m_pITableFrameView != nullptr ? m_pITableFrameView->GetRankTierManager() : nullptr;
    if (level == nullptr) return nullptr;
    return level->GetLevelText(user.lScore, m_pFrameState != nullptr ? m_pFrameState->wServerType : 0);
}

std::string CTableView::NameText(const tagRoomUserRecord& user) const
{
    tagTableDisplayOption* option = m_pITableFrameView != nullptr ? m_pITableFrameView->GetDisplayOption() : nullptr;
    // A missing display option shows the name field; values outside 0 to 5 show nothing.
    switch (option != nullptr ? option->nTableDisplay : 0) {
    case 0: return std::string(FieldText(user.szName));
    case 1: return std::string(FieldText(user.szNickname));
    case 2: {
        const char* level = LevelText(user);
        return level != nullptr ? level : "";
    }
    // The cast picks one std::to_string overload whatever the type of lScore.
    case 3: return std::to_string((long long)user.lScore);
    case 4: return std::string(FieldText(user.szText400));
    case 5: return std::string(FieldText(user.szText401));
    default: return std::string();
    }
}

void CTableView::DrawTableView(ITableCanvas* canvas, CTableResource* resource, bool showUsers)
{
    if (canvas == nullptr || resource == nullptr) return;
    const CTableResource& r = *resource;
    canvas->FillRect({0, 0, r.m_wWidth, r.m_wHeight}, r.m_crBackColor);
    bool playing = m_State.bTablePlaying != 0, framed = false;
    // Parts are drawn in layer order 0 to 7, so a layer outside that range is never drawn; within
    // a pass the table comes first, then chair by chair its seat and its user, so higher chairs
    // cover lower ones.
    for (int pass = 0; pass < 8; ++pass) {
        if (pass == r.m_nTableLayer)
            DrawWhole(*canvas, playing ? r.m_ImagePlaying : r.m_ImageNormal, r.m_ptTable.x, r.m_ptTable.y);
        for (int chair = 0; chair < ChairsShown(); ++chair) {
            int frame = r.m_nChairFrame[chair];
            // The chair picture is a strip of equal frames: 400 pixels wide with 4 frames gives
            // width 100, and frame 2 is read from x = 200.
            if (pass == r.m_nChairLayer[chair] && r.m_nChairFrameCount > 0 && frame >= 0 && frame < r.m_nChairFrameCount) {
                int width = r.m_ImageChair.nWidth / r.m_nChairFrameCount;
                if (width > 0 && !r.m_ImageChair.IsNull())
                    canvas->DrawPicture(r.m_ImageChair, r.m_ptChair[chair].x, r.m_ptChair[chair].y, width,
                                        r.m_ImageChair.nHeight, frame * width, 0);
            }
            // DrawUser runs on each pass for a seated user; framed gathers across all those calls
            // whether the local user sits here.
            if (showUsers && m_State.pIUserItem[chair] != nullptr) DrawUser(*canvas, r, chair, pass, framed);
        }
    }
    // The lock is drawn after every pass, so it lies above all layers.
    if (m_State.bTableLocked != 0) DrawWhole(*canvas, r.m_ImageLock, r.m_ptLock.x, r.m_ptLock.y);

    char text[32];
    // Table ids are zero-based and shown one-based: id 0 reads "— 1 —".
    std::snprintf(text, sizeof(text), "— %d —", int(m_State.wTableID) + 1);
    canvas->DrawText(text, r.m_rcTableNumber, r.m_crTableNumber, TDT_CENTER | TDT_VCENTER | TDT_SINGLELINE | TDT_NOCLIP);
    if (m_State.wWatchCount > 0) {
        std::snprintf(text, sizeof(text), "(%d)", int(m_State.wWatchCount));
        // The watcher count takes the rightmost kWatchWidth pixels of the cell, in the same band
        // as the table number.
        tagTableRect watch{r.m_wWidth - kWatchWidth, r.m_rcTableNumber.top, r.m_wWidth, r.m_rcTableNumber.bottom};
        canvas->DrawText(text, watch, kWatchColour, TDT_CENTER | TDT_VCENTER | TDT_SINGLELINE | TDT_NOCLIP);
    }
    // The focus frame comes last so nothing covers it.
    if (framed) canvas->FrameRect({0, 0, r.m_wWidth, r.m_wHeight}, kFocusColour);
}

void CTableView::DrawUser(ITableCanvas& canvas, const CTableResource& r, int chair, int pass, bool& framed)
{
    // The caller has checked that this chair holds a user.
    tagRoomUserRecord& user = *m_State.pIUserItem[chair]->GetUserRecord();
    bool playing = m_State.bTablePlaying != 0;
    tagTableDisplayOption* option = m_pITableFrameView != nullptr ? m_pITableFrameView->GetDisplayOption() : nullptr;
    if (option != nullptr && option->bSitdownFocus && m_pFrameState != nullptr &&
        user.dwUserID == m_pFrameState->dwLocalUserID)
        framed = true;
    if (pass == r.m_nPlayerWaitLayer[chair]) {
        // The frame is checked against the WORD range first, so a negative frame from the layout
        // file draws no picture.
        int frame = playing ? r.m_nPlayerPlayFrame[chair] : r.m_nPlayerWaitFrame[chair];
        if (frame >= 0 && frame <= 0xFFFF)
            DrawPlayerPicture(&canvas, r.m_ptPlayer[chair].x, r.m_ptPlayer[chair].y, WORD(frame), user.wFaceID,
                              user.cbFaceVariant);
    }
    if (!playing && LowStatus(user.cbUserStatus) == US_READY) DrawWhole(canvas, r.m_ImageHand, r.m_ptHand[chair].x, r.m_ptHand[chair].y);
    UINT format = NameFormat(r.m_uNameStyle[chair]);
    canvas.DrawText(NameText(user).c_str(), r.m_rcName[chair], r.m_crName, format);
    int display = option != nullptr ? option->nTableDisplay : 0;
    // The level line is left out while playing, and when display option 2 already puts the level
    // in the name's place.
    const char* level = !playing && display != 2 ? LevelText(user) : nullptr;
    if (level != nullptr) {
        const tagTableRect& name = r.m_rcName[chair];
        // The level goes in a kLevelLineHeight band just below the name rectangle, with the name's
        // colour and format.
        canvas.DrawText(level, {name.left, name.bottom, name.right, name.bottom + kLevelLineHeight}, r.m_crName, format);
    }
}

// Virtual, so a derived view may draw the player picture another way; the shared cache draws it by
// face and frame only.
void CTableView::DrawPlayerPicture(ITableCanvas* canvas, int x, int y, WORD frame, WORD face, BYTE)
{
    // The variant names no other file: the picture is the face's.
    if (canvas != nullptr) CPlayerPictureCache::Shared().DrawFrame(*canvas, x, y, frame, face);
}
