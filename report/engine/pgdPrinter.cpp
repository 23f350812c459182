// pgdPrinter.cpp - the spooler calls, the printer list, real and virtual printers and the printer canvas.
#include "report/engine/pgdPrinter.h"

#include <winspool.h>
// The member names below are the spooler's own; its A/W name macros must not rename them.
#undef EnumPrinters
#undef OpenPrinter
#undef DocumentProperties
#undef AddPrinter

#include <cmath>
#include <memory>

#include "platform/rtl/SysUtils.h"
#include "report/pgdReport.h"
#include "report/pgdRes.h"

HX_CLASS_IMPL(TpgdPrinterCanvas)
HX_CLASS_IMPL(TpgdCustomPrinter)
HX_CLASS_IMPL(TpgdPrinter)
HX_CLASS_IMPL(TpgdVirtualPrinter)
HX_CLASS_IMPL(TpgdPrinters)

namespace {

TpgdSpooler gSystemSpooler;
TpgdSpooler* gSpooler = nullptr;
TpgdPrinters* gPrinters = nullptr;

constexpr Integer kDefaultBin = 7;

TObject* CodeObject(Integer code) { return reinterpret_cast<TObject*>(static_cast<NativeInt>(code)); }
Integer ObjectCode(TObject* object) { return Integer(reinterpret_cast<NativeInt>(object)); }

// Device units to whole millimetres.
Extended ToMillimetres(int value, int dpi) { return Extended(std::nearbyint(double(value) / dpi * 25.4)); }

// A fixed-width name field of a capabilities buffer, up to its first NUL.
String NameField(const std::vector<char>& names, size_t index, size_t width) {
    const char* field = names.data() + index * width;
    size_t length = 0;
    while (length < width && field[length]) ++length;
    return String(field, length);
}

// Codes and names of a list capability (papers or bins), sized by what the device reports.
void ReadCapabilityList(const String& name, const String& port, const DEVMODEA* mode, WORD codesCap, WORD namesCap,
                        size_t nameWidth, std::vector<WORD>& codes, std::vector<char>& names) {
    const DWORD count = Spooler().Capabilities(name, port, codesCap, nullptr, mode);
    if (count == 0 || count == DWORD(-1)) {
        codes.clear();
        names.clear();
        return;
    }
    codes.assign(count, 0);
    names.assign(count * nameWidth, '\0');
    Spooler().Capabilities(name, port, codesCap, reinterpret_cast<char*>(codes.data()), mode);
    Spooler().Capabilities(name, port, namesCap, names.data(), mode);
}

void KeepFirstItem(TStrings* list) {
    while (list->Count() > 1) list->Delete(list->Count() - 1);
}

}  // namespace

// --- the spooler ---

TpgdSpooler::~TpgdSpooler() = default;

DWORD TpgdSpooler::Platform() { return VER_PLATFORM_WIN32_NT; }

bool TpgdSpooler::EnumPrinters(DWORD flags, DWORD level, BYTE* buffer, DWORD size, DWORD& needed, DWORD& returned) {
    return ::EnumPrintersA(flags, nullptr, level, buffer, size, &needed, &returned) != 0;
}

String TpgdSpooler::DefaultPrinterProfile() {
    char buffer[255] = {};
    ::GetProfileStringA("windows", "device", "", buffer, sizeof buffer);
    return buffer;
}

bool TpgdSpooler::OpenPrinter(const String& name, HANDLE& handle) {
    return ::OpenPrinterA(const_cast<char*>(name.c_str()), &handle, nullptr) != 0;
}

void TpgdSpooler::ClosePrinter(HANDLE handle) { ::ClosePrinter(handle); }

LONG TpgdSpooler::DocumentProperties(HWND window, HANDLE printer, const String& name, DEVMODEA* output,
                                     DEVMODEA* input, DWORD mode) {
    return ::DocumentPropertiesA(window, printer, const_cast<char*>(name.c_str()), output, input, mode);
}

DWORD TpgdSpooler::Capabilities(const String& name, const String& port, WORD capability, char* output,
                                      const DEVMODEA* mode) {
    return DWORD(::DeviceCapabilitiesA(name.c_str(), port.empty() ? nullptr : port.c_str(), capability, output, mode));
}

HDC TpgdSpooler::CreateContext(const String& driver, const String& device, const DEVMODEA* mode, bool information) {
    const char* driverName = driver.empty() ? nullptr : driver.c_str();
    return information ? ::CreateICA(driverName, device.c_str(), nullptr, mode)
                       : ::CreateDCA(driverName, device.c_str(), nullptr, mode);
}

void TpgdSpooler::DeleteContext(HDC dc) { ::DeleteDC(dc); }

HDC TpgdSpooler::ResetContext(HDC dc, const DEVMODEA* mode) { return ::ResetDCA(dc, mode); }

int TpgdSpooler::DeviceCaps(HDC dc, int index) { return ::GetDeviceCaps(dc, index); }

int TpgdSpooler::StartDocument(HDC dc, const String& title, const String& output) {
    DOCINFOA info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title.c_str();
    info.lpszOutput = output.empty() ? nullptr : output.c_str();
    return ::StartDocA(dc, &info);
}

int TpgdSpooler::EndDocument(HDC dc) { return ::EndDoc(dc); }
int TpgdSpooler::AbortDocument(HDC dc) { return ::AbortDoc(dc); }
int TpgdSpooler::StartPage(HDC dc) { return ::StartPage(dc); }
int TpgdSpooler::EndPage(HDC dc) { return ::EndPage(dc); }

DWORD TpgdSpooler::StartRawDocument(HANDLE printer, const String& title) {
    DOC_INFO_1A info{};
    info.pDocName = const_cast<char*>(title.c_str());
    info.pDatatype = const_cast<char*>("RAW");
    return ::StartDocPrinterA(printer, 1, reinterpret_cast<BYTE*>(&info));
}

bool TpgdSpooler::StartRawPage(HANDLE printer) { return ::StartPagePrinter(printer) != 0; }
bool TpgdSpooler::EndRawPage(HANDLE printer) { return ::EndPagePrinter(printer) != 0; }
bool TpgdSpooler::EndRawDocument(HANDLE printer) { return ::EndDocPrinter(printer) != 0; }

bool TpgdSpooler::WriteRaw(HANDLE printer, const String& text, DWORD& written) {
    return ::WritePrinter(printer, const_cast<char*>(text.data()), DWORD(text.size()), &written) != 0;
}

TpgdSpooler& Spooler() { return gSpooler ? *gSpooler : gSystemSpooler; }

TpgdSpooler* SetSpooler(TpgdSpooler* spooler) {
    TpgdSpooler* previous = gSpooler;
    gSpooler = spooler;
    return previous;
}

// --- canvas ---

void TpgdPrinterCanvas::SyncFontResolution() {
    const Integer dpi = FPrinter->DPI.y;
    TFont* font = Font();
    if (dpi <= 0 || font->PixelsPerInch() == dpi) return;
    const Integer size = font->Size();
    font->SetPixelsPerInch(dpi);
    font->SetSize(size);
}

POINT TpgdPrinterCanvas::Resolution() {
    return FPrinter->DPI.x > 0 && FPrinter->DPI.y > 0 ? FPrinter->DPI : TpgdCustomPrinterCanvas::Resolution();
}

void TpgdPrinterCanvas::Changing() {
    SyncFontResolution();
    TpgdCustomPrinterCanvas::Changing();
}

// --- printers ---

TpgdCustomPrinter::TpgdCustomPrinter(const String& name, const String& port)
    : FBins(new TStringList), FPapers(new TStringList), FCanvas(new TpgdPrinterCanvas(this)), FName(name), FPort(port) {
    FBins->AddObject(GetResources()->GetResourceString("prDefault"), CodeObject(kDefaultBin));
    FPapers->AddObject(GetResources()->GetResourceString("prCustom"), CodeObject(kCustomPaperSize));
}

TpgdCustomPrinter::~TpgdCustomPrinter() {
    delete FBins;
    delete FPapers;
    delete FCanvas;
}

Integer TpgdCustomPrinter::PaperIndexOf(Integer code) const {
    for (Integer i = 0; i < FPapers->Count(); ++i)
        if (ObjectCode(FPapers->GetObject(i)) == code) return i;
    return -1;
}

Integer TpgdCustomPrinter::PaperCodeOfName(const String& name) const {
    const Integer index = FPapers->IndexOf(name);
    return ObjectCode(FPapers->GetObject(index < 0 ? 0 : index));
}

TpgdPrinter::~TpgdPrinter() {
    FCanvas->SetHandle(nullptr);
    if (FDC) Spooler().DeleteContext(FDC);
    if (Handle) Spooler().ClosePrinter(Handle);
    FreeDeviceMode();
}

void TpgdPrinter::FreeDeviceMode() {
    if (FModeHandle) {
        GlobalUnlock(FModeHandle);
        GlobalFree(FModeHandle);
    }
    FModeHandle = nullptr;
    FMode = nullptr;
}

void TpgdPrinter::LoadDeviceSettings() {
    if (Initialized) return;
    if (!FMode) {
        if (!Handle && !Spooler().OpenPrinter(Name(), Handle)) {
            Handle = nullptr;
            return;
        }
        const LONG size = Spooler().DocumentProperties(nullptr, Handle, Name(), nullptr, nullptr, 0);
        if (size <= 0) return;
        FModeHandle = GlobalAlloc(GHND, SIZE_T(size));
        if (!FModeHandle) return;
        FMode = static_cast<DEVMODEA*>(GlobalLock(FModeHandle));
        if (!FMode || Spooler().DocumentProperties(nullptr, Handle, Name(), FMode, FMode, DM_OUT_BUFFER) < 0) FreeDeviceMode();
    }
    if (!FMode) return;
    RecreateContext();
    ReadDeviceCaps();
    DefPaper = Paper = FMode->dmPaperSize;
    DefPaperWidth = PaperWidth;
    DefPaperHeight = PaperHeight;
    DefOrientation = Orientation = FMode->dmOrientation == DMORIENT_PORTRAIT ? poPortrait : poLandscape;
    ReadPaperLists();
    Bin = -1;
    Initialized = true;
}

void TpgdPrinter::ReadPaperLists() {
    std::vector<WORD> codes;
    std::vector<char> names;
    KeepFirstItem(FPapers);
    ReadCapabilityList(Name(), Port(), FMode, DC_PAPERS, DC_PAPERNAMES, 64, codes, names);
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] != kCustomPaperSize) FPapers->AddObject(NameField(names, i, 64), CodeObject(codes[i]));
    KeepFirstItem(FBins);
    ReadCapabilityList(Name(), Port(), FMode, DC_BINS, DC_BINNAMES, 24, codes, names);
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] != kDefaultBin) FBins->AddObject(NameField(names, i, 24), CodeObject(codes[i]));
}

void TpgdPrinter::RecreateContext() {
    FCanvas->SetHandle(nullptr);
    if (FDC) Spooler().DeleteContext(FDC);
    FDC = Spooler().CreateContext(FDriver, Name(), FMode, !Printing);
    FCanvas->SetHandle(FDC);
    FCanvas->Refresh();
    FCanvas->SyncFontResolution();
}

void TpgdPrinter::ReadDeviceCaps() {
    TpgdSpooler& spooler = Spooler();
    DPI.x = spooler.DeviceCaps(FDC, LOGPIXELSX);
    DPI.y = spooler.DeviceCaps(FDC, LOGPIXELSY);
    if (DPI.x == 0 || DPI.y == 0) throw Exception("Printer selected is not valid");
    PaperHeight = ToMillimetres(spooler.DeviceCaps(FDC, PHYSICALHEIGHT), DPI.y);
    PaperWidth = ToMillimetres(spooler.DeviceCaps(FDC, PHYSICALWIDTH), DPI.x);
    LeftMargin = ToMillimetres(spooler.DeviceCaps(FDC, PHYSICALOFFSETX), DPI.x);
    TopMargin = ToMillimetres(spooler.DeviceCaps(FDC, PHYSICALOFFSETY), DPI.y);
    RightMargin = PaperWidth - ToMillimetres(spooler.DeviceCaps(FDC, HORZRES), DPI.x) - LeftMargin;
    BottomMargin = PaperHeight - ToMillimetres(spooler.DeviceCaps(FDC, VERTRES), DPI.y) - TopMargin;
}

// The document aborted has ended: ending it again would hand the spooler what it dropped.
void TpgdPrinter::AbortDocument() {
    Spooler().AbortDocument(FDC);
    LeaveDocument();
}

void TpgdPrinter::StartDocument() {
    Printing = true;
    RecreateContext();
    Spooler().StartDocument(FDC, Title, FileName);
}

void TpgdPrinter::StartPage() { Spooler().StartPage(FDC); }

void TpgdPrinter::EndPage() { Spooler().EndPage(FDC); }

void TpgdPrinter::EndDocument() {
    // A failing driver must not keep the list in the printing state.
    try {
        Spooler().EndDocument(FDC);
    } catch (...) {
    }
    LeaveDocument();
}

void TpgdPrinter::LeaveDocument() {
    Printing = false;
    RecreateContext();
    Bin = -1;
}

void TpgdPrinter::StartRawDocument() {
    RecreateContext();
    Spooler().StartRawDocument(Handle, Title);
    Spooler().StartRawPage(Handle);
}

void TpgdPrinter::EndRawDocument() {
    Spooler().EndRawPage(Handle);
    Spooler().EndRawDocument(Handle);
}

void TpgdPrinter::WriteRawText(const String& text) {
    DWORD written = 0;
    Spooler().WriteRaw(Handle, text, written);
}

void TpgdPrinter::SetViewPaper(Integer paper, Extended width, Extended height, TPrinterOrientation orientation) {
    if (!FMode) return;
    if (paper != kCustomPaperSize) {
        FMode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
        FMode->dmPaperSize = short(paper);
        FMode->dmOrientation = orientation == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        RecreateContext();
        ReadDeviceCaps();
    } else {
        // A custom size has the margins of an A4 sheet.
        SetViewPaper(9, 0, 0, orientation);
        PaperHeight = height;
        PaperWidth = width;
    }
    Paper = paper;
    Orientation = orientation;
}

void TpgdPrinter::SetPrintPaper(Integer paper, Extended width, Extended height, TPrinterOrientation orientation,
                                Integer bin, Integer duplex, Integer copies) {
    if (!FMode) return;
    FMode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION | DM_COPIES | DM_DEFAULTSOURCE;
    if (duplex != 1) FMode->dmFields |= DM_DUPLEX;
    if (paper == kCustomPaperSize) {
        FMode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        FMode->dmPaperLength = short(std::nearbyint(double(height * 10)));
        FMode->dmPaperWidth = short(std::nearbyint(double(width * 10)));
    } else {
        FMode->dmPaperLength = 0;
        FMode->dmPaperWidth = 0;
    }
    FMode->dmPaperSize = short(paper);
    FMode->dmOrientation = orientation == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    FMode->dmCopies = short(copies);
    if (Bin != -1) bin = Bin;
    if (bin != kDefaultBin) FMode->dmDefaultSource = short(bin);
    if (duplex == 4)
        FMode->dmDuplex = DMDUP_SIMPLEX;
    else if (duplex != 1)
        FMode->dmDuplex = short(duplex);
    HDC dc = Spooler().ResetContext(FDC, FMode);
    if (dc) dc = Spooler().ResetContext(dc, FMode);
    if (dc) FDC = dc;
    FCanvas->Refresh();
    ReadDeviceCaps();
    Paper = paper;
    Orientation = orientation;
}

void TpgdPrinter::ShowPropertiesDialog() {
    if (!FMode) return;
    const LONG result = Spooler().DocumentProperties(GetActiveWindow(), Handle, Name(), FMode, FMode,
                                                     DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
    if (result <= 0) return;
    Bin = FMode->dmDefaultSource;
    RecreateContext();
}

// --- the virtual printer ---

void TpgdVirtualPrinter::LoadDeviceSettings() {
    if (Initialized) return;
    DPI = POINT{600, 600};
    DefPaper = Paper = 9;
    DefOrientation = Orientation = poPortrait;
    DefPaperWidth = PaperWidth = 210;
    DefPaperHeight = PaperHeight = 297;
    for (const TpgdPaperInfo* paper = PaperTableBegin(); paper != PaperTableEnd(); ++paper)
        FPapers->AddObject(String(), CodeObject(paper->Code));
    Bin = -1;
    Initialized = true;
}

void TpgdVirtualPrinter::SetViewPaper(Integer paper, Extended width, Extended height, TPrinterOrientation orientation) {
    Extended w, h;
    if (paper != kCustomPaperSize && FindPaperDimensions(paper, w, h)) {
        if (orientation == poLandscape) std::swap(w, h);
        width = w;
        height = h;
    } else {
        paper = kCustomPaperSize;
    }
    Paper = paper;
    Orientation = orientation;
    PaperWidth = width;
    PaperHeight = height;
    LeftMargin = TopMargin = RightMargin = BottomMargin = 5;
}

void TpgdVirtualPrinter::SetPrintPaper(Integer paper, Extended width, Extended height, TPrinterOrientation orientation,
                                       Integer bin, Integer, Integer) {
    SetViewPaper(paper, width, height, orientation);
    Bin = bin;
}

// --- the printer list ---

TpgdPrinters::TpgdPrinters() : FNames(new TStringList) {
    Enumerate();
    if (!FPrinters.empty()) {
        FHasPhysicalPrinters = true;
        SetPrinterIndex(IndexOfPrinter(DefaultPrinterName()));
    } else {
        FPrinters.push_back(new TpgdVirtualPrinter(GetResources()->GetResourceString("prVirtual"), String()));
        FHasPhysicalPrinters = false;
        SetPrinterIndex(0);
    }
}

TpgdPrinters::~TpgdPrinters() {
    FreePrinters();
    delete FNames;
}

void TpgdPrinters::FreePrinters() {
    for (TpgdCustomPrinter* printer : FPrinters) delete printer;
    FPrinters.clear();
}

void TpgdPrinters::AddPrinter(const String& name, const String& port) {
    FPrinters.push_back(new TpgdPrinter(name, port));
    FNames->Add(name);
}

void TpgdPrinters::Enumerate() {
    FreePrinters();
    FNames->Clear();
    TpgdSpooler& spooler = Spooler();
    const bool nt = spooler.Platform() == VER_PLATFORM_WIN32_NT;
    const DWORD level = nt ? 4 : 5;
    const DWORD flags = nt ? PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS : PRINTER_ENUM_LOCAL;
    DWORD needed = 0, returned = 0;
    spooler.EnumPrinters(flags, level, nullptr, 0, needed, returned);
    if (needed == 0) return;
    std::vector<BYTE> buffer(needed);
    if (!spooler.EnumPrinters(flags, level, buffer.data(), needed, needed, returned)) return;
    for (DWORD i = 0; i < returned; ++i) {
        if (level == 4) {
            const auto* info = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data()) + i;
            AddPrinter(info->pPrinterName ? info->pPrinterName : "", String());
            continue;
        }
        const auto* info = reinterpret_cast<const PRINTER_INFO_5A*>(buffer.data()) + i;
        const String name = info->pPrinterName ? info->pPrinterName : "";
        const String ports = info->pPortName ? info->pPortName : "";
        size_t start = 0;
        do {
            const size_t comma = ports.find(',', start);
            const String port = ports.substr(start, comma == String::npos ? String::npos : comma - start);
            AddPrinter(name, port);
            start = comma == String::npos ? String::npos : comma + 1;
        } while (start != String::npos);
    }
}

String TpgdPrinters::DefaultPrinterName() {
    const String device = Spooler().DefaultPrinterProfile();
    const size_t comma = device.find(',');
    return comma == String::npos ? String() : device.substr(0, comma);
}

Integer TpgdPrinters::IndexOfPrinter(const String& name) const {
    for (size_t i = 0; i < FPrinters.size(); ++i)
        if (AnsiCompareText(FPrinters[i]->Name(), name) == 0) return Integer(i);
    return -1;
}

void TpgdPrinters::SetPrinterIndex(Integer index) {
    if (index == -1) index = IndexOfPrinter(DefaultPrinterName());
    // A default printer the list does not hold leaves the first printer current.
    if (index < 0 || index >= Count()) index = Count() > 0 ? 0 : -1;
    FPrinterIndex = index;
    if (TpgdCustomPrinter* printer = GetCurrentPrinter()) printer->LoadDeviceSettings();
}

TpgdCustomPrinter* TpgdPrinters::GetPrinterByIndex(Integer index) const {
    return index >= 0 && index < Count() ? FPrinters[size_t(index)] : nullptr;
}

TpgdCustomPrinter* TpgdPrinters::GetCurrentPrinter() const { return GetPrinterByIndex(FPrinterIndex); }

TpgdPrinters* GetPrinters() {
    if (!gPrinters) gPrinters = new TpgdPrinters;
    return gPrinters;
}

void FreePrinters() { FreeAndNil(gPrinters); }

void StartPrinterUnit() {
    ReportHooks().SelectPrinter = [](const String& name) {
        TpgdPrinters* printers = GetPrinters();
        const Integer index = printers->IndexOfPrinter(name);
        if (index < 0) return false;
        printers->SetPrinterIndex(index);
        return true;
    };
    CurrentPrinterPaper() = [] {
        TpgdPrinterPaper paper;
        if (TpgdCustomPrinter* printer = GetPrinters()->GetCurrentPrinter()) {
            paper.PaperSize = printer->Paper;
            paper.PaperWidth = printer->PaperWidth;
            paper.PaperHeight = printer->PaperHeight;
            paper.Orientation = printer->Orientation;
        }
        return paper;
    };
}

void FinishPrinterUnit() {
    ReportHooks().SelectPrinter = nullptr;
    CurrentPrinterPaper() = nullptr;
    FreePrinters();
}
