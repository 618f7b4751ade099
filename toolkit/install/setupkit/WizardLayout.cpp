/*
 * Computes the wizard's step-strip positions and the slide show's fade.
 */
#include "WizardLayout.h"

#include <cstdlib>

tagPoint StepCell(int page)
{
    return {kStepLeft + kStepPitch * page, kStepTop};
}

tagPoint StepMarker(int page, int cellWidth)
{
    return {kStepLeft + cellWidth + kStepPitch * page + 10, 68};
}

int SlideAlpha(unsigned counter)
{
    // Counter 0 gives 135, 120 gives 255, 239 gives 136: a fade in and out over one slide.
    return 255 - std::abs(int(counter) - 120);
}

tagPoint SlideOrigin(int slideWidth, int slideHeight)
{
    return {24 + (452 - slideWidth) / 2, 116 + (194 - slideHeight) / 2};
}

int tagSlideShow::Advance()
{
    int alpha = SlideAlpha(counter);
    // The alpha is taken before the step, so each slide lasts 240 paints.
    if (++counter >= 240) {
        counter = 0;
        slide = (slide + 1) % 3;
    }
    return alpha;
}
