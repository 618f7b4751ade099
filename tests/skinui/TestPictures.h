#pragma once
// Small BMP pictures written for a test, removed with the object.

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

class TestBmp {
public:
    // rows[y][x] is the pixel's colour; written bottom-up as 24-bit BMP, to
    // a temporary file or to the path given.
    explicit TestBmp(const std::vector<std::vector<COLORREF>>& rows, const std::string& path = "")
    {
        int cx = int(rows[0].size()), cy = int(rows.size());
        int stride = (cx * 3 + 3) & ~3;
        std::vector<char> data(size_t(stride) * cy);
        for (int y = 0; y < cy; ++y)
            for (int x = 0; x < cx; ++x) {
                char* p = &data[size_t(cy - 1 - y) * stride + x * 3];
                COLORREF c = rows[size_t(y)][size_t(x)];
                p[0] = char(GetBValue(c)), p[1] = char(GetGValue(c)), p[2] = char(GetRValue(c));
            }
        BITMAPFILEHEADER fh{0x4D42, DWORD(54 + data.size()), 0, 0, 54};
        BITMAPINFOHEADER ih{sizeof(ih), cx, cy, 1, 24, BI_RGB, DWORD(data.size()), 0, 0, 0, 0};
        m_path = path;
        if (m_path.empty()) {
            char folder[MAX_PATH], temporary[MAX_PATH];
            GetTempPathA(MAX_PATH, folder);
            GetTempFileNameA(folder, "bmp", 0, temporary);
            m_path = temporary;
        }
        std::ofstream out(m_path, std::ios::binary);
        out.write(reinterpret_cast<char*>(&fh), sizeof(fh));
        out.write(reinterpret_cast<char*>(&ih), sizeof(ih));
        out.write(data.data(), std::streamsize(data.size()));
    }
    ~TestBmp() { DeleteFileA(m_path.c_str()); }
    TestBmp(const TestBmp&) = delete;
    TestBmp& operator=(const TestBmp&) = delete;
    const char* Path() const { return m_path.c_str(); }

    // One colour, cx × cy.
    static std::vector<std::vector<COLORREF>> Plain(COLORREF colour, int cx, int cy)
    {
        return std::vector<std::vector<COLORREF>>(size_t(cy), std::vector<COLORREF>(size_t(cx), colour));
    }

    // A strip of `cells` cells of cx × cy, each one colour.
    static std::vector<std::vector<COLORREF>> Strip(const std::vector<COLORREF>& cells, int cx, int cy)
    {
        std::vector<std::vector<COLORREF>> rows(static_cast<size_t>(cy), std::vector<COLORREF>{});
        for (auto& row : rows)
            for (COLORREF c : cells) row.insert(row.end(), size_t(cx), c);
        return rows;
    }

private:
    std::string m_path;
};

// A memory DC over a 32-bit section, to read back what was drawn.
class Canvas {
public:
    Canvas(int cx, int cy, COLORREF fill) : m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0);
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, cx, cy};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(m_dc, &all, brush);
        DeleteObject(brush);
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Hdc() const { return m_dc; }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_oldBitmap;
};
