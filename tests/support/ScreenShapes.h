#pragma once

namespace Testing {

// A screen's shape in pixels, with a name that reads well in a test's name.
struct ScreenShape {
    const char* name;
    int width;
    int height;
};

// From the tallest phone upright to the widest on its side, tablets between; 720 x 1280 is the
// shape the screens were drawn for, and 300 x 1300 narrower than any phone.
inline constexpr ScreenShape ScreenShapes[] = {
    {"Portrait9by21", 540, 1260},    {"Portrait9by19_5", 360, 780}, {"Portrait9by16", 720, 1280},
    {"Tablet3by4", 768, 1024},       {"Tablet4by3", 1024, 768},     {"Landscape16by9", 1280, 720},
    {"Landscape19_5by9", 1560, 720}, {"Landscape21by9", 1680, 720}, {"Narrow300by1300", 300, 1300},
};

}  // namespace Testing
