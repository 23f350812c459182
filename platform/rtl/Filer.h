// Filer.h - the binary property stream's vocabulary: the value kinds, the component-image flags, the
// filer base that readers and writers share (root, ancestor, DefineProperty), and the global lookup of
// forms and data modules that cross-form references use. The reader and writer live in Reader.h and
// Writer.h; the text form of the stream in FormText.h.
#pragma once

#include <functional>

#include "platform/rtl/Component.h"
#include "platform/rtl/ResourceString.h"
#include "platform/rtl/Streams.h"

// One byte before every value. Stored files and resources depend on these numbers: never renumber.
enum TValueType : Byte {
    vaNull = 0,  // end of a list, a component's properties or children
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,  // 10-byte x87 extended
    vaString = 6,    // 1-byte length, code page 936 bytes
    vaIdent = 7,     // 1-byte length: enumeration names, component references, handler names
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,   // 32-bit length, bytes
    vaSet = 11,      // element names as 1-byte-length strings, ended by an empty one
    vaLString = 12,  // 32-bit length, code page 936 bytes
    vaNil = 13,
    vaCollection = 14,  // items, each an optional integer index and a list of properties; then vaNull
    vaSingle = 15,
    vaCurrency = 16,  // 64-bit integer, ten-thousandths
    vaDate = 17,      // double, days since 1899-12-30
    vaWString = 18,   // 32-bit count of UTF-16 code units, then the units
    vaInt64 = 19,
    vaUTF8String = 20,  // 32-bit length, UTF-8 bytes
    vaDouble = 21,
};
constexpr Byte kLastValueType = vaDouble;

// A component image may start with a prefix byte 0xF0 | flags; ffChildPos adds an integer value.
enum TFilerFlag : Byte { ffInherited = 1, ffChildPos = 2, ffInline = 4 };
using TFilerFlags = Byte;

// The first bytes of a component stream.
constexpr char kFilerSignature[4] = {'H', 'X', 'F', '0'};

// Lists, nested objects and components deeper than this are refused as malformed.
constexpr int kMaxFilerNesting = 100;

HX_RESOURCESTRING(SInvalidImage, "Invalid stream format")
HX_RESOURCESTRING(SInvalidBinary, "Invalid binary value")
HX_RESOURCESTRING(SNestingTooDeep, "Stream nesting too deep")
HX_RESOURCESTRING(SAncestorNotFound, "Ancestor for '%s' not found")
HX_RESOURCESTRING(SMethodNotFound, "Method %s not found or of another kind")
HX_RESOURCESTRING(SNotComponentClass, "Class %s cannot be read as a component")
HX_RESOURCESTRING(SInvalidPropertyPath, "Invalid property path")
HX_RESOURCESTRING(SPropertyReadError, "Error reading %s.%s: %s")

class TReader;
class TWriter;
using TReaderProc = std::function<void(TReader* reader)>;
using TWriterProc = std::function<void(TWriter* writer)>;
using TStreamProc = std::function<void(TStream* stream)>;

class TFiler : public TObject {
    HX_CLASS(TFiler, TObject)
public:
    explicit TFiler(TStream* stream) : FStream(stream) {}

    TStream* Stream() const { return FStream; }
    // The component being read or written; handler and reference names are relative to LookupRoot.
    TComponent* Root() const { return FRoot; }
    TComponent* LookupRoot() const { return FLookupRoot; }
    // For reading or writing properties outside a whole root (stream properties of one object).
    void SetRoot(TComponent* root) { FRoot = FLookupRoot = root; }
    // The object whose values a written property is compared with (null: the declared defaults).
    TPersistent* Ancestor() const { return FAncestor; }
    void SetAncestor(TPersistent* ancestor) { FAncestor = ancestor; }

    // Declares data that is not a published property. A writer calls writeData when hasData is true;
    // a reader calls readData when the stream holds a property of that name.
    virtual void DefineProperty(const String& name,
                                const TReaderProc& readData,
                                const TWriterProc& writeData,
                                bool hasData) = 0;
    // The same for a block of bytes, handed over as a stream.
    virtual void DefineBinaryProperty(const String& name,
                                      const TStreamProc& readData,
                                      const TStreamProc& writeData,
                                      bool hasData) = 0;

protected:
    TStream* FStream;  // not owned
    TComponent* FRoot = nullptr;
    TComponent* FLookupRoot = nullptr;
    TPersistent* FAncestor = nullptr;
};

// Answers the form or data module of that name, or null. The forms layer registers one at start-up.
using TFindGlobalComponent = TComponent* (*)(const String& name);
void RegisterFindGlobalComponentProc(TFindGlobalComponent proc);
void UnregisterFindGlobalComponentProc(TFindGlobalComponent proc);
TComponent* FindGlobalComponent(const String& name);

// Counts one level of nesting for as long as it lives; E (the reader's or writer's error) is raised
// beyond kMaxFilerNesting, so malformed or cyclic data cannot exhaust the stack.
template <class E>
class TFilerNesting {
public:
    explicit TFilerNesting(int& depth) : FDepth(depth) {
        if (FDepth >= kMaxFilerNesting) throw E(LoadResString(SNestingTooDeep));
        ++FDepth;
    }
    ~TFilerNesting() { --FDepth; }
    TFilerNesting(const TFilerNesting&) = delete;
    TFilerNesting& operator=(const TFilerNesting&) = delete;

private:
    int& FDepth;
};
