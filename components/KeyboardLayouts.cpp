#include "KeyboardLayouts.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

#include <optional>

namespace {

// Builds the keys of a layout from the rows of the classic keyboard: for each row the virtual
// keys and the characters they type without and with Shift.
QVector<KeyboardLayout::Key> buildKeys(const QString& normal, const QString& shifted)
{
    static const int vks[] = {
        // `  1  2  3  4  5  6  7  8  9  0  -  =
        0xC0, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 0xBD, 0xBB,
        // q w e r t y u i o p [ ] backslash
        'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', 0xDB, 0xDD, 0xDC,
        // a s d f g h j k l ; '
        'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', 0xBA, 0xDE,
        // z x c v b n m , . /
        'Z', 'X', 'C', 'V', 'B', 'N', 'M', 0xBC, 0xBE, 0xBF,
        // space
        0x20};
    QVector<KeyboardLayout::Key> keys;
    const int n = int(sizeof(vks) / sizeof(vks[0]));
    Q_ASSERT(normal.size() == n && shifted.size() == n);
    for (int i = 0; i < n; ++i)
        keys.append({vks[i], normal[i], shifted[i], normal[i].isLetter() && shifted[i] == normal[i].toUpper()});
    return keys;
}

QList<const KeyboardLayout*>& installedList()
{
    static QList<const KeyboardLayout*> list{&KeyboardLayouts::usEnglish(), &KeyboardLayouts::russian()};
    return list;
}

const KeyboardLayout*& activeLayout()
{
    static const KeyboardLayout* active = [] {
        QLocale input = QGuiApplication::inputMethod() ? QGuiApplication::inputMethod()->locale() : QLocale();
        if (input.language() == QLocale::Russian) return &KeyboardLayouts::russian();
        return &KeyboardLayouts::usEnglish();
    }();
    return active;
}

}  // namespace

KeyboardLayout::KeyboardLayout(QString id, QString name, QVector<Key> keys)
    : id_(std::move(id)), name_(std::move(name)), keys_(std::move(keys))
{
}

std::uint16_t KeyboardLayout::keyScan(QChar ch) const
{
    for (const Key& k : keys_)
        if (k.normal == ch) return std::uint16_t(k.vk);
    for (const Key& k : keys_)
        if (k.shifted == ch) return std::uint16_t(0x100 | k.vk);
    return 0xFFFF;
}

QChar KeyboardLayout::charOf(int vk, bool shift, bool capsLock) const
{
    for (const Key& k : keys_) {
        if (k.vk != vk) continue;
        const bool upper = k.caps ? shift != capsLock : shift;
        return upper ? k.shifted : k.normal;
    }
    return {};
}

int KeyboardLayout::qtKey(int vk)
{
    // Every key's Qt code is the character it types unshifted in the US layout (letters upper case).
    const QChar c = KeyboardLayouts::usEnglish().charOf(vk, false, false);
    return c.isNull() ? 0 : c.toUpper().unicode();
}

const KeyboardLayout& KeyboardLayouts::usEnglish()
{
    static const KeyboardLayout layout(QStringLiteral("00000409"), QStringLiteral("US"),
                                       buildKeys(QStringLiteral("`1234567890-=qwertyuiop[]\\asdfghjkl;'zxcvbnm,./ "),
                                                 QStringLiteral("~!@#$%^&*()_+QWERTYUIOP{}|ASDFGHJKL:\"ZXCVBNM<>? ")));
    return layout;
}

const KeyboardLayout& KeyboardLayouts::russian()
{
    static const KeyboardLayout layout(
        QStringLiteral("00000419"), QStringLiteral("Russian"),
        buildKeys(QStringLiteral("ё1234567890-=йцукенгшщзхъ\\фывапролджэячсмитьбю. "),
                  QStringLiteral("Ё!\"№;%:?*()_+ЙЦУКЕНГШЩЗХЪ/ФЫВАПРОЛДЖЭЯЧСМИТЬБЮ, ")));
    return layout;
}

QList<const KeyboardLayout*> KeyboardLayouts::installed()
{
    return installedList();
}

const KeyboardLayout* KeyboardLayouts::find(const QString& id)
{
    for (const KeyboardLayout* l : {&usEnglish(), &russian()})
        if (l->id().compare(id, Qt::CaseInsensitive) == 0) return l;
    return nullptr;
}

void KeyboardLayouts::setInstalled(const QStringList& ids)
{
    QList<const KeyboardLayout*> list;
    for (const QString& id : ids)
        if (const KeyboardLayout* l = find(id); l && !list.contains(l) && list.size() < 40) list.append(l);
    if (list.isEmpty()) list.append(&usEnglish());
    installedList() = list;
    if (!list.contains(activeLayout())) activeLayout() = list.first();
}

const KeyboardLayout& KeyboardLayouts::active()
{
    return *activeLayout();
}

int KeyboardLayouts::activeIndex()
{
    return qMax(0, installedList().indexOf(activeLayout()));
}

void KeyboardLayouts::setActive(const QString& id)
{
    if (const KeyboardLayout* l = find(id)) activeLayout() = l;
}
