/*
 * Turns layout colour values into QColors by their top byte: zero means a plain $00BBGGRR colour,
 * all ones with an index in the low byte means a system colour, and clNone means transparency.
 * System colours come from the application palette where a role maps to them, else from a fixed
 * shade table. Anything still unresolved is painted in the caller's Fallback.
 */
#include "platform/gui/TColor.h"

#include <QGuiApplication>
#include <QPalette>

#include <optional>

namespace {
constexpr quint32 PlainMask = 0xFF000000u;

QColor Plain(quint32 Value)
{
    return QColor(int(Value & 0xFF), int((Value >> 8) & 0xFF), int((Value >> 16) & 0xFF));
}

std::optional<QPalette::ColorRole> PaletteRole(int Index)
{
    switch (Index) {
    case 4:  // menu
    case 15: // button face
    case 30: // menu bar
        return QPalette::Button;
    case 5: // window
        return QPalette::Base;
    case 7: // menu text
    case 8: // window text
        return QPalette::Text;
    case 13:
    case 29: // menu highlight
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 16:
        return QPalette::Dark;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    case 26:
        return QPalette::Link;
    default:
        return std::nullopt;
    }
}

// Shades for the system colours that a widget palette has no role for.
QColor FixedSystemShade(int Index)
{
    switch (Index) {
    case 0:  // scroll bar
    case 10: // active border
    case 11: // inactive border
    case 19: // inactive caption text
        return QColor(0xC0, 0xC0, 0xC0);
    case 1:  // desktop
    case 12: // application work space
        return QColor(0x80, 0x80, 0x80);
    case 2: // active caption
    case 27:
        return QColor(0x99, 0xB4, 0xD1);
    case 3: // inactive caption
    case 28:
        return QColor(0xBF, 0xCD, 0xDB);
    case 6: // window frame
        return QColor(0x64, 0x64, 0x64);
    case 9: // caption text
        return Qt::black;
    case 17: // grey text
        return QColor(0x6D, 0x6D, 0x6D);
    default:
        return QColor();
    }
}

QColor SystemShade(int Index)
{
    if (const std::optional<QPalette::ColorRole> role = PaletteRole(Index)) {
        // Without a GUI application there is no application palette to read, so a
        // default-constructed palette is used.
        const QPalette palette = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                     ? QGuiApplication::palette()
                                     : QPalette();
        return palette.color(QPalette::Active, *role);
    }
    return FixedSystemShade(Index);
}
} // namespace

QColor ToQColor(TColor Color, const QColor& Fallback)
{
    const auto value = quint32(Color);
    if ((value & PlainMask) == 0)
        return Plain(value);
    if (Color == Colors::clNone)
        return Qt::transparent;
    if ((value & PlainMask) == PlainMask && (value & 0x00FFFF00u) == 0) {
        // Example: clMenu, $FF000004, gives index 4 and the palette's Button colour. Index 25 has
        // neither a role nor a fixed shade, so its invalid QColor falls through to Fallback.
        const QColor shade = SystemShade(int(value & 0xFF));
        if (shade.isValid())
            return shade;
    }
    // clDefault, $20000000, comes straight here, since its top byte is neither zero nor all ones.
    return Fallback;
}

TColor FromQColor(const QColor& Color)
{
    // toRgb comes first, so colours held in another colour spec yield their RGB parts. Alpha is
    // dropped and the top byte stays zero, so the result is always a plain colour that ToQColor
    // gives back.
    const QColor rgb = Color.toRgb();
    return TColor(quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16);
}
