// UDlgSetComm.h - the communication settings dialog TFrmSetComm: the serial port (COM1 to COM16) and a
// baud rate, kept in the shared settings of uPublic. The rate is stored and shown only.
#pragma once

#include "platform/ui/Buttons.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Label.h"

class TFrmSetComm : public TForm {
    HX_CLASS(TFrmSetComm, TForm)
public:
    explicit TFrmSetComm(TComponent* owner) : TForm(owner) {}
    static void Describe(TClassInfoBuilder& builder);

    TPanel* Panel2 = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* cbCommStyle = nullptr;
    TPanel* PanComm = nullptr;
    TLabel* lblcommPort = nullptr;
    TLabel* lblBaudRate = nullptr;
    TComboBox* cbCommPort = nullptr;
    TComboBox* cbrate = nullptr;
    TBitBtn* BtnOK = nullptr;
    TBitBtn* BtnCancel = nullptr;

    void FormCreate(TObject* sender);
    void cbCommStyleChange(TObject* sender);
    void BtnOKClick(TObject* sender);
};
