// Classes.h - TPersistent, the root of every object that can be assigned and streamed. The filer that
// DefineProperties receives is declared by the streaming units; components live in Component.h.
#pragma once

#include "platform/rtl/System.h"

class TFiler;  // the property stream's reader or writer

class TPersistent : public TObject {
    HX_CLASS(TPersistent, TObject)
public:
    // Copies source into this object; classes that know no better hand the work to source->AssignTo,
    // which raises EConvertError "Cannot assign a <source> to a <target>".
    virtual void Assign(TPersistent* source);
    // The object that owns this one in the name path and in streaming; null at the root.
    virtual TPersistent* GetOwner() const { return nullptr; }
    // The dotted path an inspector or message shows: the owner's path plus this object's place in it.
    virtual String GetNamePath() const;
    // Declares unpublished data the filer writes and reads (pictures, packed skins).
    virtual void DefineProperties(TFiler* filer) {}

protected:
    virtual void AssignTo(TPersistent* dest) const;
    [[noreturn]] void AssignError(const TPersistent* source) const;
};
