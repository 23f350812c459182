// Tests of the hint settings: an assignment copies every setting (the picture's bytes included) and an
// assignment from another class changes nothing.
#include "celltext/LxHintInfo.h"

#include <gtest/gtest.h>

#include "celltext/LxGDIP.h"
#include "celltext/tests/win/PictureBytes.h"

namespace {

TEST(LxHintInfo, AssignCopiesEverySetting) {
    StartGdiplusUnit();
    TLxHintInfo source;
    source.SetTitle("标题");
    source.Notes()->Add("first note");
    source.Notes()->Add("second note");
    source.SetShowHelp(true);
    source.SetWideTitle(u"\u0436 title");
    source.SetWideNotes(u"\u0436 notes");
    TMemoryStream png;
    const std::string bytes = ResourceBytes("GREENPNG");
    png.Write(bytes.data(), Integer(bytes.size()));
    source.Picture()->LoadFromStream(&png);

    TLxHintInfo copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.Title(), "标题");
    EXPECT_EQ(copy.Notes()->Text(), source.Notes()->Text());
    EXPECT_TRUE(copy.ShowHelp());
    EXPECT_EQ(copy.WideTitle(), u"\u0436 title");
    EXPECT_EQ(copy.WideNotes(), u"\u0436 notes");
    EXPECT_EQ(copy.Picture()->Width(), 6);
    source.Notes()->Clear();
    EXPECT_EQ(copy.Notes()->Count(), 2) << "the notes are copied, not shared";

    TStringList unrelated;
    unrelated.Add("x");
    copy.Assign(&unrelated);
    EXPECT_EQ(copy.Title(), "标题");
    EXPECT_EQ(copy.Notes()->Count(), 2);
    EXPECT_FALSE(copy.Picture()->Empty());

    TStringList notes;
    notes.Add("only");
    copy.SetNotes(&notes);
    notes.Clear();
    EXPECT_EQ(copy.Notes()->Text(), "only\r\n");
    FinishGdiplusUnit();
}

}  // namespace
