// The drawing objects through their bindings: the declared constants, a script drawing on a bitmap that
// the test reads back pixel by pixel, and object values the bindings refuse.
#include <gtest/gtest.h>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Canvas.h"
#include "script/tests/ScriptFixture.h"

namespace {

class GraphicsBindingTest : public ScriptFixture {
protected:
    GraphicsBindingTest() {
        bitmap.SetSize(40, 30);
        script.CurrentRegistrant = 1;
        script.DeclareObject("Bmp", &bitmap);
        script.CurrentRegistrant = 0;
    }
    // Compiles and runs a program expected to fail; the error's message.
    String Failure(const String& text) {
        EXPECT_TRUE(Compile(text)) << script.LastErrorText;
        try {
            script.Execute();
        } catch (const Exception& e) {
            return e.Message();
        }
        return "no error";
    }

    TBitmap bitmap;
};

TEST_F(GraphicsBindingTest, Constants) {
    EXPECT_EQ(Run("begin Print(clRed); Print(clBtnFace); Print(clNone); Print(clMoneyGreen); Print(fsBold + fsItalic);"
                  " Print(fsStrikeout); Print(psClear); Print(pmXor); Print(bsDiagCross) end."),
              "255\n-16777201\n536870911\n12639424\n3\n8\n5\n14\n7\n");
}

TEST_F(GraphicsBindingTest, ScriptDrawsOnABitmap) {
    EXPECT_EQ(Run("var c: TCanvas;\r\n"
                  "begin\r\n"
                  "  c := Bmp.Canvas;\r\n"
                  "  c.Brush.Color := clWhite; c.Pen.Color := clWhite; c.Rectangle(0, 0, 40, 30);\r\n"
                  "  c.Brush.Color := clBlue; c.Pen.Color := clLime; c.Rectangle(10, 10, 20, 20);\r\n"
                  "  c.Pen.Color := clRed; c.MoveTo(0, 25); c.LineTo(40, 25);\r\n"
                  "  c.Pixels[1, 2] := clYellow; Print(c.Pixels[1, 2]);\r\n"
                  "  Print(c.TextWidth('Wide') > c.TextWidth('W')); Print(Bmp.Width)\r\n"
                  "end."),
              "65535\nTrue\n40\n");
    TCanvas* canvas = bitmap.Canvas();
    EXPECT_EQ(canvas->Pixels(15, 15), clBlue);
    EXPECT_EQ(canvas->Pixels(10, 15), clLime);
    EXPECT_EQ(canvas->Pixels(5, 25), clRed);
    EXPECT_EQ(canvas->Pixels(30, 5), clWhite);
    EXPECT_EQ(canvas->Pixels(1, 2), clYellow);
}

TEST_F(GraphicsBindingTest, ScriptMadeBitmapsAndGraphics) {
    EXPECT_EQ(Run("var b: TBitmap; m: TMetafile;\r\n"
                  "begin\r\n"
                  "  b := TBitmap.Create; b.Width := 4; b.Height := 3; b.Canvas.Pixels[0, 0] := clRed;\r\n"
                  "  Bmp.Canvas.Draw(5, 6, b); Print(Bmp.Canvas.Pixels[5, 6]); Print(b.ClassName); b.Free;\r\n"
                  "  m := TMetafile.Create; Print(m.ClassName); m.Free\r\n"
                  "end."),
              "255\nTBitmap\nTMetafile\n");
}

TEST_F(GraphicsBindingTest, BadObjectValuesAreScriptErrors) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"made-up graphic", "var v: Variant; begin v := 12345; Bmp.Canvas.Draw(0, 0, v) end.",
         "Object of class TGraphic expected"},
        {"wrong class", "var v: Variant; begin v := Bmp.Canvas; Bmp.Canvas.Draw(0, 0, v) end.",
         "Object of class TGraphic expected"},
        {"freed bitmap", "var b: TBitmap; begin b := TBitmap.Create; b.Free; Print(b.Width) end.",
         "Object of class TGraphic expected"},
        {"host's canvas", "begin Bmp.Canvas.Free end.",
         "Object of class TCanvas belongs to the host and cannot be freed by the script"},
        {"metafile freed while recorded into",
         "var m: TMetafile; c: TMetafileCanvas;\r\n"
         "begin m := TMetafile.Create; c := TMetafileCanvas.Create(m, 0); try m.Free finally c.Free; m.Free end end.",
         "A metafile cannot be freed while a canvas records into it"},
        {"abstract graphic", "var g: TGraphic; begin g := TGraphic.Create end.",
         "Class TGraphic cannot be created by name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Failure(c.text), c.message);
    }
}

}  // namespace
