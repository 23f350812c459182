// pgdPrinter.h - the report engine's own printers: one process-wide list filled from the print spooler,
// and per printer a private device mode, a device context and a canvas, used for measuring (papers, bins,
// margins on an information context) and printing (a device context between the start and end of a
// document, or raw text through the spooler). Without a printer a virtual one with a fixed 600 dpi and the
// standard paper table stands in for measuring. Every spooler and device call goes through TpgdSpooler,
// which a test replaces.
#pragma once

#include <vector>

#include "platform/rtl/StringList.h"
#include "platform/ui/Win32.h"
#include "report/pgdAbstract.h"
#include "report/pgdPages.h"
#include "report/pgdPaperSizes.h"

// The spooler and device calls of the printers; the production object calls the system.
class TpgdSpooler {
public:
    virtual ~TpgdSpooler();
    // 2 on Windows NT and later.
    virtual DWORD Platform();
    // EnumPrintersA: with buffer null, needed receives the size.
    virtual bool EnumPrinters(DWORD flags, DWORD level, BYTE* buffer, DWORD size, DWORD& needed, DWORD& returned);
    // The "device" value of the "windows" section of the profile.
    virtual String DefaultPrinterProfile();
    virtual bool OpenPrinter(const String& name, HANDLE& handle);
    virtual void ClosePrinter(HANDLE handle);
    virtual LONG DocumentProperties(HWND window, HANDLE printer, const String& name, DEVMODEA* output,
                                    DEVMODEA* input, DWORD mode);
    virtual DWORD Capabilities(const String& name, const String& port, WORD capability, char* output,
                                     const DEVMODEA* mode);
    // An information context (measuring) or a device context (printing).
    virtual HDC CreateContext(const String& driver, const String& device, const DEVMODEA* mode, bool information);
    virtual void DeleteContext(HDC dc);
    virtual HDC ResetContext(HDC dc, const DEVMODEA* mode);
    virtual int DeviceCaps(HDC dc, int index);
    virtual int StartDocument(HDC dc, const String& title, const String& output);
    virtual int EndDocument(HDC dc);
    virtual int AbortDocument(HDC dc);
    virtual int StartPage(HDC dc);
    virtual int EndPage(HDC dc);
    virtual DWORD StartRawDocument(HANDLE printer, const String& title);
    virtual bool StartRawPage(HANDLE printer);
    virtual bool EndRawPage(HANDLE printer);
    virtual bool EndRawDocument(HANDLE printer);
    virtual bool WriteRaw(HANDLE printer, const String& text, DWORD& written);
};

// The spooler in force, and its replacement (null: the system's); answers the previous one.
TpgdSpooler& Spooler();
TpgdSpooler* SetSpooler(TpgdSpooler* spooler);

class TpgdCustomPrinter;

// Text and pictures are sized for the printer's resolution on its canvas.
class TpgdPrinterCanvas : public TpgdCustomPrinterCanvas {
    HX_CLASS(TpgdPrinterCanvas, TpgdCustomPrinterCanvas)
public:
    explicit TpgdPrinterCanvas(TpgdCustomPrinter* printer) : FPrinter(printer) {}
    void Changing() override;
    // The resolution the printer reports through the spooler.
    POINT Resolution() override;
    // The font's resolution becomes the printer's, its point size kept.
    void SyncFontResolution();

private:
    TpgdCustomPrinter* FPrinter;
};

class TpgdCustomPrinter : public TObject {
    HX_CLASS(TpgdCustomPrinter, TObject)
public:
    TpgdCustomPrinter(const String& name, const String& port);
    ~TpgdCustomPrinter() override;

    virtual void LoadDeviceSettings() = 0;
    virtual void AbortDocument() = 0;
    virtual void StartDocument() = 0;
    virtual void StartPage() = 0;
    virtual void StartRawDocument() = 0;
    virtual void EndDocument() = 0;
    virtual void EndPage() = 0;
    virtual void EndRawDocument() = 0;
    virtual void WriteRawText(const String& text) = 0;
    // The paper used for measuring.
    virtual void SetViewPaper(Integer paper, Extended width, Extended height, TPrinterOrientation orientation) = 0;
    // The device mode for the next page printed.
    virtual void SetPrintPaper(Integer paper, Extended width, Extended height, TPrinterOrientation orientation,
                               Integer bin, Integer duplex, Integer copies) = 0;
    virtual void ShowPropertiesDialog() = 0;

    // The index of the first paper of that code; -1 when none.
    Integer PaperIndexOf(Integer code) const;
    // The code of the paper of that name; 256 (custom) when the name is not listed.
    Integer PaperCodeOfName(const String& name) const;

    Integer Bin = -1;
    TStrings* Bins() const { return FBins; }
    TpgdPrinterCanvas* Canvas() const { return FCanvas; }
    TPrinterOrientation DefOrientation = poPortrait;
    Integer DefPaper = 9;
    Extended DefPaperHeight = 297, DefPaperWidth = 210;
    POINT DPI{0, 0};
    String FileName;
    HANDLE Handle = nullptr;
    bool Initialized = false;
    const String& Name() const { return FName; }
    Integer Paper = 9;
    TStrings* Papers() const { return FPapers; }
    Extended PaperHeight = 297, PaperWidth = 210;
    Extended LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;
    TPrinterOrientation Orientation = poPortrait;
    const String& Port() const { return FPort; }
    bool Printing = false;
    String Title;

protected:
    TStringList* FBins;
    TStringList* FPapers;
    TpgdPrinterCanvas* FCanvas;

private:
    String FName;
    String FPort;
};

class TpgdPrinter : public TpgdCustomPrinter {
    HX_CLASS(TpgdPrinter, TpgdCustomPrinter)
public:
    TpgdPrinter(const String& name, const String& port) : TpgdCustomPrinter(name, port) {}
    ~TpgdPrinter() override;

    void LoadDeviceSettings() override;
    void AbortDocument() override;
    void StartDocument() override;
    void StartPage() override;
    void StartRawDocument() override;
    void EndDocument() override;
    void EndPage() override;
    void EndRawDocument() override;
    void WriteRawText(const String& text) override;
    void SetViewPaper(Integer paper, Extended width, Extended height, TPrinterOrientation orientation) override;
    void SetPrintPaper(Integer paper, Extended width, Extended height, TPrinterOrientation orientation, Integer bin,
                       Integer duplex, Integer copies) override;
    void ShowPropertiesDialog() override;

    DEVMODEA* DeviceMode() const { return FMode; }
    HDC DC() const { return FDC; }

private:
    void RecreateContext();
    // Out of the printing state once a document has ended or was aborted.
    void LeaveDocument();
    void ReadDeviceCaps();
    void ReadPaperLists();
    void FreeDeviceMode();

    HGLOBAL FModeHandle = nullptr;
    DEVMODEA* FMode = nullptr;
    HDC FDC = nullptr;
    String FDriver;
};

class TpgdVirtualPrinter : public TpgdCustomPrinter {
    HX_CLASS(TpgdVirtualPrinter, TpgdCustomPrinter)
public:
    TpgdVirtualPrinter(const String& name, const String& port) : TpgdCustomPrinter(name, port) {}

    void LoadDeviceSettings() override;
    void AbortDocument() override {}
    void StartDocument() override {}
    void StartPage() override {}
    void StartRawDocument() override {}
    void EndDocument() override {}
    void EndPage() override {}
    void EndRawDocument() override {}
    void WriteRawText(const String&) override {}
    void SetViewPaper(Integer paper, Extended width, Extended height, TPrinterOrientation orientation) override;
    void SetPrintPaper(Integer paper, Extended width, Extended height, TPrinterOrientation orientation, Integer bin,
                       Integer duplex, Integer copies) override;
    void ShowPropertiesDialog() override {}
};

class TpgdPrinters : public TObject {
    HX_CLASS(TpgdPrinters, TObject)
public:
    TpgdPrinters();
    ~TpgdPrinters() override;

    // The printer at the printer index; the first printer when the index is not valid.
    TpgdCustomPrinter* GetCurrentPrinter() const;
    TpgdCustomPrinter* GetPrinterByIndex(Integer index) const;
    Integer IndexOfPrinter(const String& name) const;
    // -1: the system's default printer. The printer then loads its device settings.
    void SetPrinterIndex(Integer index);
    Integer PrinterIndex() const { return FPrinterIndex; }
    Integer Count() const { return Integer(FPrinters.size()); }
    TStrings* Printers() const { return FNames; }
    bool HasPhysicalPrinters() const { return FHasPhysicalPrinters; }
    // The text before the first comma of the profile's default device; "" without a comma.
    static String DefaultPrinterName();

private:
    void Enumerate();
    void FreePrinters();
    void AddPrinter(const String& name, const String& port);

    std::vector<TpgdCustomPrinter*> FPrinters;
    TStringList* FNames;
    Integer FPrinterIndex = -1;
    bool FHasPhysicalPrinters = false;
};

// The process-wide printer list, made on first use.
TpgdPrinters* GetPrinters();
// Frees the list (the next GetPrinters enumerates again).
void FreePrinters();
// Installs the printer list behind the report's printer selection and the pages' default paper.
void StartPrinterUnit();
void FinishPrinterUnit();
