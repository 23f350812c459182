// GridTypes.h - the value types the string grid's units share: alignments, editor types, cell graphic
// kinds, looks, borders, and the grid's exception class. Portable: no unit here draws or owns a window.
#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TypInfo.h"

// The grid's one exception class; messages are fixed English texts.
HX_DECLARE_EXCEPTION(ELxGridError, Exception)

enum TVAlignment { vtaTop, vtaCenter, vtaBottom };
HX_ENUM_INFO(TVAlignment, vtaTop, vtaCenter, vtaBottom)

enum TCellGradientDirection { GradientVertical, GradientHorizontal };
HX_ENUM_INFO(TCellGradientDirection, GradientVertical, GradientHorizontal)

// Order is stored in form resources and cell streams.
enum TEditorType {
    edNormal,
    edSpinEdit,
    edComboEdit,
    edComboList,
    edEditBtn,
    edCheckBox,
    edDateEdit,
    edDateEditUpDown,
    edTimeEdit,
    edButton,
    edDataCheckBox,
    edNumeric,
    edPositiveNumeric,
    edFloat,
    edCapital,
    edMixedCase,
    edPassword,
    edUnitEditBtn,
    edLowerCase,
    edUpperCase,
    edFloatSpinEdit,
    edTimeSpinEdit,
    edDateSpinEdit,
    edNumericEditBtn,
    edFloatEditBtn,
    edCustom,
    edRichEdit,
    edNone,
    edUniEdit,
    edUniComboEdit,
    edUniComboList,
    edUniEditBtn,
    edUniMemo,
    edDateTimeEdit,
    edValidChars,
    edTrackbarDropDown,
    edMemoDropDown,
    edCalculatorDropDown,
    edTimePickerDropDown,
    edDetailDropDown,
    edGridDropDown,
    edColorPickerDropDown,
    edImagePickerDropDown,
    edLxGridDropDown,
    edPositiveFloat
};
HX_ENUM_INFO(TEditorType,
             edNormal,
             edSpinEdit,
             edComboEdit,
             edComboList,
             edEditBtn,
             edCheckBox,
             edDateEdit,
             edDateEditUpDown,
             edTimeEdit,
             edButton,
             edDataCheckBox,
             edNumeric,
             edPositiveNumeric,
             edFloat,
             edCapital,
             edMixedCase,
             edPassword,
             edUnitEditBtn,
             edLowerCase,
             edUpperCase,
             edFloatSpinEdit,
             edTimeSpinEdit,
             edDateSpinEdit,
             edNumericEditBtn,
             edFloatEditBtn,
             edCustom,
             edRichEdit,
             edNone,
             edUniEdit,
             edUniComboEdit,
             edUniComboList,
             edUniEditBtn,
             edUniMemo,
             edDateTimeEdit,
             edValidChars,
             edTrackbarDropDown,
             edMemoDropDown,
             edCalculatorDropDown,
             edTimePickerDropDown,
             edDetailDropDown,
             edGridDropDown,
             edColorPickerDropDown,
             edImagePickerDropDown,
             edLxGridDropDown,
             edPositiveFloat)

// The editor types the grid's own inplace edit serves.
bool IsDefaultEditorType(TEditorType type);

// Kinds of cell graphic; order is stored in cell streams.
enum TCellType {
    ctBitmap,
    ctIcon,
    ctNone,
    ctImageList,
    ctCheckBox,
    ctDataCheckBox,
    ctRotated,
    ctDataImage,
    ctNode,
    ctRadio,
    ctEmpty,
    ctImages,
    ctPicture,
    ctFilePicture,
    ctValue,
    ctProgress,
    ctComment,
    ctButton,
    ctBitButton,
    ctVirtCheckBox,
    ctRowCheckBox,
    ctProgressPie,
    ctSummary,
    ctRangeIndicator,
    ctXPProgress,
    ctInterface,
    ctScrollbar,
    ctRadioButton,
    ctBalloon,
    ctShape,
    ctRating
};
HX_ENUM_INFO(TCellType,
             ctBitmap,
             ctIcon,
             ctNone,
             ctImageList,
             ctCheckBox,
             ctDataCheckBox,
             ctRotated,
             ctDataImage,
             ctNode,
             ctRadio,
             ctEmpty,
             ctImages,
             ctPicture,
             ctFilePicture,
             ctValue,
             ctProgress,
             ctComment,
             ctButton,
             ctBitButton,
             ctVirtCheckBox,
             ctRowCheckBox,
             ctProgressPie,
             ctSummary,
             ctRangeIndicator,
             ctXPProgress,
             ctInterface,
             ctScrollbar,
             ctRadioButton,
             ctBalloon,
             ctShape,
             ctRating)

// Check boxes of every kind.
bool IsCheckBoxType(TCellType type);
// Cells changed by clicks and keys only: check boxes, radios and buttons.
bool IsControlCellType(TCellType type);

enum TCellVAlign { vaTop, vaBottom, vaCenter, vaUnderText, vaAboveText, vaFull };
HX_ENUM_INFO(TCellVAlign, vaTop, vaBottom, vaCenter, vaUnderText, vaAboveText, vaFull)
enum TCellHAlign { haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull };
HX_ENUM_INFO(TCellHAlign, haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull)

enum TGridLook { glStandard, glSoft, glClassic, glLarch, glXP, glListView, glVista, glWin7, glOffice2007, glCustom };
HX_ENUM_INFO(TGridLook, glStandard, glSoft, glClassic, glLarch, glXP, glListView, glVista, glWin7, glOffice2007, glCustom)
// "Windows XP" and the like; "" for glCustom.
String GridLookDisplayName(TGridLook look);

enum THoverFixedCells { hfNone, hfAll, hfFixedRows, hfFixedColumns };
HX_ENUM_INFO(THoverFixedCells, hfNone, hfAll, hfFixedRows, hfFixedColumns)

enum TCellBorder { cbLeft, cbTop, cbRight, cbBottom };
HX_ENUM_INFO(TCellBorder, cbLeft, cbTop, cbRight, cbBottom)
using TCellBorders = Cardinal;  // bit per TCellBorder

enum TNodeType { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };
HX_ENUM_INFO(TNodeType, cnFlat, cn3D, cnGlyph, cnLeaf, cnXP)
