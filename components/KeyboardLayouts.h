#pragma once
// Keyboard layouts as the on-screen keys and the memo's re-typing see them: which key (virtual key
// code and shift state) types a character, and which character a key types in a layout.
//
// Key codes are the virtual-key codes of the classic PC keyboard (letters and digits their ASCII
// codes, 0xBA..0xDE the punctuation keys). The program keeps its own list of installed layouts and
// its own active one; at start the active layout follows the input locale.

#include <QChar>
#include <QList>
#include <QString>
#include <QVector>

#include <cstdint>

class KeyboardLayout {
public:
    struct Key {
        int vk;
        QChar normal;
        QChar shifted;
        bool caps;  // Caps Lock turns the key's character into its shifted one (letters)
    };

    KeyboardLayout(QString id, QString name, QVector<Key> keys);

    const QString& id() const { return id_; }
    const QString& name() const { return name_; }

    // The word key that types ch: low byte the virtual key, high byte the shift state (1 = Shift);
    // 0xFFFF when no key of this layout types it.
    std::uint16_t keyScan(QChar ch) const;
    // The character that the key gives with these states; a null QChar when it gives none.
    QChar charOf(int vk, bool shift, bool capsLock) const;

    // The Qt key that a virtual key code stands for.
    static int qtKey(int vk);

private:
    QString id_;
    QString name_;
    QVector<Key> keys_;
};

class KeyboardLayouts {
public:
    static const KeyboardLayout& usEnglish();  // "00000409"
    static const KeyboardLayout& russian();    // "00000419"

    // At most 40 layouts, in order.
    static QList<const KeyboardLayout*> installed();
    static void setInstalled(const QStringList& ids);
    static const KeyboardLayout* find(const QString& id);

    static const KeyboardLayout& active();
    static int activeIndex();
    static void setActive(const QString& id);
};
