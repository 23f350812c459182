// Resources of the test program (tests/resources/probe.rc) found by name.
#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

namespace {

HINSTANCE Self() { return GetModuleHandleW(nullptr); }

TEST(Resources, ImagesLoadByNameAndMissingOnesRaise) {
    HBITMAP bitmap = LoadBitmapResource(Self(), "PROBE_BITMAP");
    DIBSECTION section{};
    ASSERT_EQ(GetObjectW(bitmap, sizeof(section), &section), int(sizeof(section)));
    EXPECT_EQ(section.dsBm.bmWidth, 4);
    EXPECT_EQ(section.dsBm.bmHeight, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0, 0, 255));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);

    HICON icon = LoadIconResource(Self(), "probe_icon");  // names do not care for case
    EXPECT_NE(icon, nullptr);
    DestroyIcon(icon);
    HCURSOR cursor = LoadCursorResource(Self(), "PROBE_CURSOR");
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    const DWORD scale = DWORD(GetSystemMetrics(SM_CXCURSOR) / 16);  // made at the system's cursor size
    EXPECT_EQ(info.xHotspot, 3 * scale);
    EXPECT_EQ(info.yHotspot, 5 * scale);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyCursor(cursor);

    try {
        LoadCursorResource(Self(), "DOWNCURGX");
        ADD_FAILURE() << "no exception";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource DOWNCURGX not found");
    }
    EXPECT_THROW(LoadBitmapResource(Self(), "PROBE_ICON"), EResNotFound);  // not a bitmap
}

TEST(Resources, StreamReadsTheDataAndRefusesWrites) {
    TResourceStream stream(Self(), "PROBE_DATA", RT_RCDATA);
    ASSERT_EQ(stream.Size(), 11);
    char head[6];
    stream.ReadBuffer(head, 6);
    EXPECT_EQ(std::string(head, 6), "HX3720");
    stream.SetPosition(7);
    char rest[8] = {};
    EXPECT_EQ(stream.Read(rest, 8), 4);
    EXPECT_STREQ(rest, "data");
    EXPECT_EQ(stream.Read(rest, 8), 0);
    EXPECT_THROW(stream.ReadBuffer(rest, 1), EReadError);
    EXPECT_THROW(stream.WriteBuffer("x", 1), EStreamError);
    EXPECT_THROW(stream.SetSize(0), EStreamError);

    TMemoryStream copy;
    stream.SetPosition(0);
    EXPECT_EQ(copy.CopyFrom(&stream, 0), 11);
    EXPECT_EQ(std::string(static_cast<const char*>(copy.Memory()), 11), std::string("HX3720\0data", 11));

    EXPECT_THROW(TResourceStream(Self(), "NO_SUCH_DATA", RT_RCDATA), EResNotFound);
    EXPECT_THROW(TResourceStream(Self(), 4711, RT_RCDATA), EResNotFound);
}

}  // namespace
