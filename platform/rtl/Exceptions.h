// Exceptions.h - the class library's exception classes. Each carries only its message; the texts are
// the library's resource strings (RtlConsts.h), formatted where they are raised.
#pragma once

#include "platform/rtl/System.h"

#define HX_DECLARE_EXCEPTION(Self, Parent)                                 \
    class Self : public Parent {                                           \
        HX_CLASS(Self, Parent)                                             \
    public:                                                                \
        using Parent::Parent;                                              \
    };

// EAbort is the silent exception: the application's handler shows nothing for it.
HX_DECLARE_EXCEPTION(EAbort, Exception)
HX_DECLARE_EXCEPTION(EConvertError, Exception)
HX_DECLARE_EXCEPTION(EListError, Exception)
HX_DECLARE_EXCEPTION(EStringListError, Exception)
HX_DECLARE_EXCEPTION(EInvalidOperation, Exception)
HX_DECLARE_EXCEPTION(EInvalidCast, Exception)
HX_DECLARE_EXCEPTION(EOutOfResources, Exception)
HX_DECLARE_EXCEPTION(EStreamError, Exception)
HX_DECLARE_EXCEPTION(EReadError, EStreamError)
HX_DECLARE_EXCEPTION(EWriteError, EStreamError)
HX_DECLARE_EXCEPTION(EFilerError, EStreamError)
HX_DECLARE_EXCEPTION(EClassNotFound, EFilerError)
HX_DECLARE_EXCEPTION(EFOpenError, EStreamError)
HX_DECLARE_EXCEPTION(EFCreateError, EStreamError)
HX_DECLARE_EXCEPTION(EComponentError, Exception)
HX_DECLARE_EXCEPTION(EInvalidGridOperation, Exception)
HX_DECLARE_EXCEPTION(EVariantError, Exception)
HX_DECLARE_EXCEPTION(EOleError, Exception)

// A failed OLE call: the message is the system's text for the error code.
class EOleSysError : public EOleError {
    HX_CLASS(EOleSysError, EOleError)
public:
    explicit EOleSysError(String message, Integer errorCode = 0, Integer helpContext = 0)
        : EOleError(std::move(message), helpContext), FErrorCode(errorCode) {}
    Integer ErrorCode() const { return FErrorCode; }

private:
    Integer FErrorCode;
};

// An exception raised by an automation object: the message is its description.
class EOleException : public EOleSysError {
    HX_CLASS(EOleException, EOleSysError)
public:
    explicit EOleException(String message,
                           Integer errorCode = 0,
                           String source = String(),
                           String helpFile = String(),
                           Integer helpContext = 0)
        : EOleSysError(std::move(message), errorCode, helpContext),
          FSource(std::move(source)),
          FHelpFile(std::move(helpFile)) {}
    const String& Source() const { return FSource; }
    const String& HelpFile() const { return FHelpFile; }

private:
    String FSource;
    String FHelpFile;
};

HX_DECLARE_EXCEPTION(ERegistryException, Exception)
HX_DECLARE_EXCEPTION(EDatabaseError, Exception)
HX_DECLARE_EXCEPTION(EThread, Exception)
HX_DECLARE_EXCEPTION(EAbstractError, Exception)
HX_DECLARE_EXCEPTION(EIntError, Exception)
HX_DECLARE_EXCEPTION(EMathError, Exception)
HX_DECLARE_EXCEPTION(EOutOfMemory, Exception)

// Raised for a failed Assert: the message names the unit and line.
HX_DECLARE_EXCEPTION(EAssertionFailed, Exception)

// Raises EAbort, the silent exception that ends an operation without a message.
[[noreturn]] void Abort();
