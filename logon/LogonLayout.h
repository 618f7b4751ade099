#pragma once
// Where things sit in the login window, in client coordinates: the frame,
// its look and the tests read the places from here and nowhere else.

#include "LogonIds.h"

#include <windows.h>

struct tagFramePlace {
    UINT id;
    RECT rect;  // a control that takes its picture's size has right = left, bottom = top
};

// Every control of the frame, by its id. The terms check box is never shown
// or placed.
inline constexpr tagFramePlace kFrameLayout[] = {
    {IDC_JOINT_LOGIN, {331, 287, 331, 287}},
    {IDC_CLOSE_FRAME, {419, 0, 419, 0}},
    {IDC_LOG_IN, {331, 189, 331, 189}},
    {IDC_SERVICE, {331, 328, 331, 328}},
    {IDC_LINE_TOGGLE, {64, 289, 64, 289}},
    {IDC_CANCEL_LOGON, {195, 230, 195, 230}},
    {IDC_ACCOUNT_BOX, {36, 177, 36 + 209, 177 + 26}},
    {IDC_PASSWORD_BOX, {36, 215, 36 + 209, 215 + 26}},
    {IDC_LINE_BOX, {108, 326, 108 + 146, 326 + 26}},
    {IDC_SIGN_UP, {260, 183, 308, 195}},
    {IDC_FIND_PASSWORD, {260, 221, 308, 233}},
    {IDC_MEMBERSHIP, {260, 253, 308, 265}},
    {IDC_REMEMBER_CHECK, {40, 253, 40, 253}},
    {IDC_TERMS_CHECK, {0, 0, 0, 0}},
    {IDC_SERVER_LABEL, {64, 333, 116, 345}},
};

// The place of a control of kFrameLayout; empty for any other id.
constexpr RECT FramePlace(UINT id)
{
    for (const tagFramePlace& place : kFrameLayout)
        if (place.id == id) return place.rect;
    return RECT{0, 0, 0, 0};
}

constexpr POINT FramePoint(UINT id)
{
    RECT rect = FramePlace(id);
    return POINT{rect.left, rect.top};
}

// Height of the collapsed window; the line box, its label and the service
// button lie below it and show only when the window is expanded.
inline constexpr int kCollapsedHeight = 320;

// With the event banner of the day's skin, clicks here open the event page.
inline constexpr RECT kBannerRect{1, 30, 468, 163};

// The bands of the two status texts while a logon runs: the account centred,
// the state from the middle less this indent.
inline constexpr int kStatusAccountTop = 180, kStatusAccountBottom = 194;
inline constexpr int kStatusTextTop = 204, kStatusTextBottom = 218;
inline constexpr int kStatusTextIndent = 25;

// The check boxes' text starts this far right of the box.
inline constexpr int kCheckTextOffset = 50;

// A tip points at the box or check box it is about from this far left.
inline constexpr int kBoxTipShift = 37, kCheckTipShift = 31;
