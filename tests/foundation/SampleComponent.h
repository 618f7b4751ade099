#pragma once
// A component built by this project for the loader's tests.

#include "IUnknownEx.h"

struct ISampleComponent : IUnknownEx {
    static constexpr GUID kId{0x5A3C1E70, 0x2B4D, 0x4F6A, {0x9E, 0x81, 0x17, 0x6C, 0x33, 0xD2, 0x4B, 0x90}};
    virtual int Answer() = 0;
};

struct ISampleCounter : IUnknownEx {
    static constexpr GUID kId{0x5A3C1E70, 0x2B4D, 0x4F6A, {0x9E, 0x81, 0x17, 0x6C, 0x33, 0xD2, 0x4B, 0x91}};
    virtual int Count() = 0;
};

constexpr int IDD_SAMPLE = 100;
constexpr int IDC_SAMPLE_TEXT = 1001;
