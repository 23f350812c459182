// UDlgSetComm.cpp - the communication settings dialog: the lists, the method switch and taking the choice.
#include "app/UDlgSetComm.h"

#include "app/uPublic.h"
#include "platform/rtl/FormatText.h"

HX_COMPONENT_IMPL(TFrmSetComm)

void TFrmSetComm::Describe(TClassInfoBuilder& b) {
    b.Field("Panel2", &TFrmSetComm::Panel2);
    b.Field("Label1", &TFrmSetComm::Label1);
    b.Field("cbCommStyle", &TFrmSetComm::cbCommStyle);
    b.Field("PanComm", &TFrmSetComm::PanComm);
    b.Field("lblcommPort", &TFrmSetComm::lblcommPort);
    b.Field("lblBaudRate", &TFrmSetComm::lblBaudRate);
    b.Field("cbCommPort", &TFrmSetComm::cbCommPort);
    b.Field("cbrate", &TFrmSetComm::cbrate);
    b.Field("BtnOK", &TFrmSetComm::BtnOK);
    b.Field("BtnCancel", &TFrmSetComm::BtnCancel);
    b.Method<&TFrmSetComm::FormCreate>("FormCreate");
    b.Method<&TFrmSetComm::cbCommStyleChange>("cbCommStyleChange");
    b.Method<&TFrmSetComm::BtnOKClick>("BtnOKClick");
}

namespace {

// The entry of a 1-based setting, none (-1) for a setting outside the list, however far outside.
Integer EntryOf(TComboBox* combo, Integer setting) {
    return setting >= 1 && setting <= combo->Items()->Count() ? setting - 1 : -1;
}

}  // namespace

void TFrmSetComm::FormCreate(TObject*) {
    cbCommPort->Items()->Clear();
    for (Integer port = 1; port <= 16; ++port)
        cbCommPort->Items()->Add(Format("COM%d", {port}));
    cbCommPort->SetItemIndex(EntryOf(cbCommPort, giCommPort));
    cbrate->SetItemIndex(EntryOf(cbrate, giBaudRate));
    cbCommStyleChange(cbCommStyle);
}

void TFrmSetComm::cbCommStyleChange(TObject*) {
    const bool serial = cbCommStyle->ItemIndex() != 0;
    cbCommPort->SetEnabled(serial);
    cbrate->SetEnabled(serial);
    lblcommPort->SetEnabled(serial);
    lblBaudRate->SetEnabled(serial);
}

namespace {

bool IsEntry(TComboBox* combo) { return combo->ItemIndex() >= 0 && combo->ItemIndex() < combo->Items()->Count(); }

}  // namespace

// With no entry selected the previous value stays: port 0 would make every later opening fail.
void TFrmSetComm::BtnOKClick(TObject*) {
    if (IsEntry(cbCommPort)) giCommPort = cbCommPort->ItemIndex() + 1;
    if (IsEntry(cbrate)) giBaudRate = cbrate->ItemIndex() + 1;
}
