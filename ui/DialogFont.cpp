/*
 * Requests for a dialog font end in MakeScaledFont, which scales the application font's pixel
 * height by the global factor and compares the result with one cache slot per kind. A miss makes a
 * new font and points the slot at it, while a list goes on owning the older ones. The Courier font
 * stands apart: it is made once and does not follow the factor.
 */
#include "ui/DialogFont.h"

#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

double g_dialogFontFactor = 1.0;

struct CachedFont
{
    QFont* font = nullptr;
    double factor = 0.0;
    int height = 0;
};

CachedFont g_normalFont;
CachedFont g_fixedFont;
// Fonts handed out stay valid for the run, also after the cache made a newer one.
std::vector<std::unique_ptr<QFont>> g_madeFonts;
std::unique_ptr<QFont> g_courierFont;

// QFont::pixelSize is -1 for a font whose size was set in points; QFontInfo then tells the pixel
// size of the font in use.
int PixelHeight(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return QFontInfo(font).pixelSize();
}

QFont* MakeScaledFont(bool fixed)
{
    // The message height is negative and the cast cuts toward zero: -13 at a factor of 1.5 gives
    // -19.5 and so -19.
    const int height = static_cast<int>(GetMessageFontHeight() * g_dialogFontFactor);
    CachedFont& cached = fixed ? g_fixedFont : g_normalFont;
    if (cached.font && cached.factor == g_dialogFontFactor && cached.height == height)
        return cached.font;
    auto font = std::make_unique<QFont>(QApplication::font());
    if (height != 0)
        font->setPixelSize(height < 0 ? -height : height);
    if (fixed) {
        font->setFamilies({"Lucida Console"});
        font->setStyleHint(QFont::Monospace);
        font->setFixedPitch(true);
    }
    // The slot takes the raw pointer before the move below empties `font`.
    cached.font = font.get();
    cached.factor = g_dialogFontFactor;
    cached.height = height;
    g_madeFonts.push_back(std::move(font));
    return cached.font;
}

} // namespace

double GetDialogFontFactor()
{
    return g_dialogFontFactor;
}

// Controls that already have a font keep it; the new factor counts from the next request on.
void SetDialogFontFactor(double factor)
{
    g_dialogFontFactor = factor;
}

int GetMessageFontHeight()
{
    return -PixelHeight(QApplication::font());
}

QFont* GetScaledDialogFont(bool fixed)
{
    return MakeScaledFont(fixed);
}

void SetDlgItemScaledFont(QWidget* window, int controlId, bool fixed)
{
    if (!window)
        return;
    QWidget* control = GetDlgItem(window, controlId);
    if (!control)
        return;
    control->setFont(*MakeScaledFont(fixed));
    control->update();
}

void SetMessageFont(QWidget* window)
{
    if (window)
        window->setFont(QApplication::font());
}

void CreateCourierFont()
{
    if (g_courierFont)
        return;
    int height = GetDefaultGuiFontHeight();
    if (height == 0)
        height = 14;
    g_courierFont = std::make_unique<QFont>(QStringList{"Courier New"});
    g_courierFont->setStyleHint(QFont::TypeWriter);
    g_courierFont->setFixedPitch(true);
    // Multiplying before dividing keeps the precision: the fallback height of 14 gives 224 / 11,
    // cut to 20 pixels.
    g_courierFont->setPixelSize(height * 16 / 11);
}

QFont* GetCourierFont()
{
    return g_courierFont.get();
}

int GetDefaultGuiFontHeight()
{
    return PixelHeight(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}
