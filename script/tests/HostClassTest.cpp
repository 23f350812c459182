#include <gtest/gtest.h>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/LiveObjects.h"
#include "platform/rtl/TypInfo.h"
#include "script/sq_iexpression.h"
#include "script/sq_iilparser.h"
#include "script/sq_iinterpreter.h"
#include "script/tests/ScriptFixture.h"

namespace {

class TGadget : public TComponent {
    HX_CLASS(TGadget, TComponent)
public:
    using TComponent::TComponent;
    static void Describe(TClassInfoBuilder& b) {
        b.Property("Count", &TGadget::FCount, &TGadget::FCount);
        b.Property("Caption", &TGadget::FCaption, &TGadget::FCaption);
        b.Property("Enabled", &TGadget::FEnabled, &TGadget::FEnabled);
        b.Property("Letter", &TGadget::FLetter, &TGadget::FLetter);
        b.Property("OnClick", &TGadget::FOnClick, &TGadget::FOnClick);
    }
    Integer FCount = 0;
    String FCaption;
    bool FEnabled = true;
    char FLetter = 'a';
    TNotifyEvent FOnClick;
};
HX_COMPONENT_IMPL(TGadget)

// Stands for the class library's data module: DeclareComponents recognises it by name.
class TDataModule : public TComponent {
    HX_CLASS(TDataModule, TComponent)
public:
    using TComponent::TComponent;
    static void Describe(TClassInfoBuilder&) {}
};
HX_COMPONENT_IMPL(TDataModule)

class TStock : public TDataModule {
    HX_CLASS(TStock, TDataModule)
public:
    using TDataModule::TDataModule;
    static void Describe(TClassInfoBuilder&) {}
};
HX_COMPONENT_IMPL(TStock)

// Handles a TNotifyEvent for a script procedure.
class TNotifyThunk : public TsqCustomEvent {
    HX_CLASS(TNotifyThunk, TsqCustomEvent)
public:
    using TsqCustomEvent::TsqCustomEvent;
    static TsqCustomEvent* Make(TObject* host, TsqProcVariable* handler) { return new TNotifyThunk(host, handler); }
    TMethod GetMethod() override { return TNotifyEvent(&Invoke, this).AsMethod(); }

private:
    static void Invoke(void* self, TObject* sender) {
        CallMethodThunk(static_cast<TNotifyThunk*>(self), {ObjectToVariant(sender)});
    }
};
HX_CLASS_IMPL(TNotifyThunk)

class HostClassTest : public ScriptFixture {
protected:
    HostClassTest() : gadget(new TGadget(&form)) {
        gadget->SetName("Gadget");
        form.SetName("Form1");
        script.CurrentRegistrant = 1;
        TsqClassVariable* gadgets = script.DeclareClass(TGadget::StaticClass(), "TComponent");
        gadgets->RegisterConstructor("constructor Create(AOwner: TComponent)",
                                     [this](TObject* instance, TClass cls, const String&, TsqMethodHelper* m) {
                                         EXPECT_EQ(instance, nullptr);
                                         created = CreateInstance(cls, nullptr);
                                         return CreatedObjectToVariant(created);
                                     });
        gadgets->RegisterMethod("procedure Bump(by: Integer = 1)",
                                [](TObject* instance, TClass, const String& name, TsqMethodHelper* m) {
                                    EXPECT_EQ(name, "BUMP");
                                    static_cast<TGadget*>(instance)->FCount += m->GetParamValue(0).AsInteger();
                                    return Null;
                                });
        gadgets->RegisterDefaultProperty(
            "Items", "Integer", "String",
            [](TObject* instance, TClass, const String& name, TsqMethodHelper* m) {
                return Variant(name + ":" + m->GetParamValue(0).AsString());
            },
            true);
        gadgets->RegisterEvent("OnClick", &TNotifyThunk::Make);
        script.DeclareObject("Gadget", gadget);
        script.CurrentRegistrant = 0;
    }

    TComponent form{nullptr};
    TGadget* gadget;
    TObject* created = nullptr;
};

TEST_F(HostClassTest, PublishedPropertiesReadAndWrite) {
    EXPECT_EQ(Run("begin Gadget.Count := 5; Gadget.Caption := 'x' + 'y'; Gadget.Enabled := False; "
                  "Gadget.Letter := ''; Print(Gadget.Count + 1); Print(Gadget.Caption); Print(Gadget.Enabled) end."),
              "6\nxy\nFalse\n");
    EXPECT_EQ(gadget->FCount, 5);
    EXPECT_EQ(gadget->FCaption, "xy");
    EXPECT_FALSE(gadget->FEnabled);
    EXPECT_EQ(gadget->FLetter, '\0');  // an empty text stores character code 0
}

TEST_F(HostClassTest, MethodsDefaultsAndDefaultProperty) {
    EXPECT_EQ(Run("begin Gadget.Bump; Gadget.Bump(3); Print(Gadget.Count); Print(Gadget[7]) end."), "4\nITEMS.GET:7\n");
}

TEST_F(HostClassTest, ConstructorTypecastIsAndWith) {
    EXPECT_EQ(Run("var g: TGadget; v: Variant;\r\n"
                  "begin\r\n"
                  "  g := TGadget.Create(nil); g.Count := 7; Print(g.Count);\r\n"
                  "  v := g; Print(TGadget(v).Count); if g is TGadget then Print('is');\r\n"
                  "  with g do Bump(2); Print(g.Count); g.Free\r\n"
                  "end."),
              "7\n7\nis\n9\n");
    EXPECT_NE(created, nullptr);
}

TEST_F(HostClassTest, NewAndDeleteOfTheCLikeLanguages) {
    TsqILParser parser(&script);
    parser.ProgramTree()->LoadFromString(
        "<?xml version=\"1.0\"?><program><var><ident text=\"g\"/><type text=\"TGadget\"/></var>"
        "<assignstmt><dsgn><node text=\"g\"/></dsgn><expr><new><dsgn><node text=\"TGadget\"/>"
        "<expr><dsgn><node text=\"nil\"/></dsgn></expr></dsgn></new></expr></assignstmt>"
        "<delete><dsgn><node text=\"g\"/></dsgn></delete></program>");
    parser.BuildScript();
    ASSERT_EQ(script.LastErrorText, "");
    script.Execute();  // under the sanitizers, a leak or a double free of the gadget would show here
    EXPECT_NE(created, nullptr);
}

TEST_F(HostClassTest, VariantsHoldingObjectsBindLate) {
    EXPECT_EQ(Run("var v: Variant; begin v := Gadget; v.Count := 3; Print(v.Count); with v do Print(Count + 1) end."),
              "3\n4\n");
}

TEST_F(HostClassTest, ComponentsOfADataModule) {
    TStock stock(nullptr);
    stock.SetName("Stock");
    auto* part = new TGadget(&stock);
    part->SetName("Part");
    script.CurrentRegistrant = 1;
    script.DeclareComponents(&stock);
    script.CurrentRegistrant = 0;
    EXPECT_EQ(Run("begin Stock.Part.Count := 8; Print(Stock.Part.Count) end."), "8\n");
    EXPECT_EQ(part->FCount, 8);
    // An object reached through a plain class type still finds the components it owns, once it has a value.
    EXPECT_EQ(Run("var c: TComponent; begin c := Stock; Print(c.Part.Count) end."), "8\n");
    // A component freed meanwhile is no longer reached through its owner's class.
    ASSERT_TRUE(Compile("begin Stock.Part.Free; Stock.Part.Count := 1 end."));
    try {
        script.Execute();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Object of class TGadget expected");
    }
    EXPECT_EQ(stock.ComponentCount(), 0);
    ASSERT_TRUE(Compile("begin TComponent(Stock).Free end.")) << script.LastErrorText;  // the host's, without an owner
    try {
        script.Execute();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Object of class TStock belongs to the host and cannot be freed by the script");
    }
    script.Clear();
    script.Lines->SetText("var c: TComponent; begin c := Stock; Print(TComponent(c).Nothing) end.");
    ASSERT_TRUE(script.Compile());
    try {
        script.Execute();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Undeclared identifier: 'Nothing'");
    }
}

TEST_F(HostClassTest, EventsRunScriptProcedures) {
    Run("procedure Clicked(Sender: TComponent); begin Print('clicked ' + Sender.Name) end;\r\n"
        "begin Gadget.OnClick := @Clicked end.");
    ASSERT_TRUE(gadget->FOnClick.Assigned());
    gadget->FOnClick(gadget);
    EXPECT_EQ(output, "clicked Gadget\n");
    script.Execute();
    script.Clear();  // the handler's thunk goes, and takes itself out of the event
    EXPECT_FALSE(gadget->FOnClick.Assigned());
    Run("procedure Clicked(Sender: TComponent); begin end; begin Gadget.OnClick := @Clicked; "
        "Gadget.OnClick := nil end.");  // nil is the variant 0
    EXPECT_FALSE(gadget->FOnClick.Assigned());
}

TEST_F(HostClassTest, BuildErrorsOnClasses) {
    struct Case {
        String text, message;
    } cases[] = {
        {"begin Gadget.Nothing := 1 end.", "Undeclared identifier: 'Nothing'"},
        {"var c: TComponent; begin Print(c[1]) end.", "Class TComponent does not have a default property"},
        {"procedure P; begin end; begin Gadget.OnClick := 'P'; Gadget.OnClick := @Gadget.Count end.",
         "Variable required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        script.Clear();
        script.Lines->SetText(c.text);
        EXPECT_FALSE(script.Compile());
        EXPECT_EQ(script.LastErrorText, c.message);
    }
    script.Clear();
    script.Lines->SetText("begin Gadget.OnClick := 'Print' end.");
    ASSERT_TRUE(script.Compile());
    try {
        script.Execute();
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Event handler must be a procedure");
    }
}

}  // namespace
