#pragma once
// The wizard's geometry and its slide show's timing, apart from the drawing:
// where the step marker stands, where a slide goes, how opaque it is, and
// how the counter and the slide advance with each paint.

struct tagPoint {
    int x, y;
};

enum WizardPage { kPageLicence = 0, kPageOptions = 1, kPageCopying = 2, kPageFinish = 3 };

constexpr int kStepLeft = 130, kStepPitch = 70, kStepTop = 66;

// The step strip's cell of `page`: x 130, 200, 270, 340 at y 66.
tagPoint StepCell(int page);
// The marker beside the current step (not drawn on the finish page).
tagPoint StepMarker(int page, int cellWidth);

// Constant alpha of the current slide: 255 - |counter - 120|.
int SlideAlpha(unsigned counter);
// The slide centred in the 452 x 194 area at (24, 116).
tagPoint SlideOrigin(int slideWidth, int slideHeight);

// The slide show's state, advanced once per paint of the copying page.
struct tagSlideShow {
    unsigned counter = 0;
    int slide = 0;
    // Alpha of this paint, then one step on (at 240 the next slide, 0, 1, 2, 0).
    int Advance();
};
