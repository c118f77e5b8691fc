#pragma once
// The data-aware image: shows a picture stored in a blob field (BMP, JPEG, PNG or GIF bytes,
// recognised by their first bytes) and lets the user load it from a file, save it to a file and
// clear it. TNDBPhoto, for people's photographs, shows the built-in "no_photo" picture when there
// is none.

#include "DBControlSupport.h"
#include "NPanel.h"

#include <QImage>
#include <QWidget>

class TNBitBtn;

// The built-in pictures of the control: "bmp_open", "bmp_save", "bmp_clear" and "no_photo".
QImage builtInPicture(const QString& name);

// The picture viewer: the picture centred; Stretch fills the viewer, Proportional keeps the
// picture's proportions (and shrinks a picture larger than the viewer).
class ImageViewer : public QWidget {
    Q_OBJECT
public:
    explicit ImageViewer(QWidget* AOwner = nullptr);

    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& value);
    void Clear() { SetPicture(QImage()); }
    bool IsEmpty() const { return FPicture.isNull(); }
    bool Stretch = false;
    bool Proportional = true;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage FPicture;
};

class TNDBImage : public TNPanel, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBImage(QWidget* AOwner = nullptr);

    ImageViewer* Img() const { return FImg; }
    bool Stretch() const { return FImg->Stretch; }
    void SetStretch(bool value);
    bool Proportional() const { return FImg->Proportional; }
    void SetProportional(bool value);
    bool HideButton() const { return FHideButton; }
    void SetHideButton(bool value);

    TNBitBtn* btnLoad;
    TNBitBtn* btnSave;
    TNBitBtn* btnClear;

    // The open button: asks for a picture file and stores it (LoadFromFile).
    void LoadImg();
    // The save button: asks for a file name and saves the shown picture (SaveToFile).
    void SaveImg();
    // Shows the picture file and, with a field bound, writes its bytes into the field (the dataset
    // must be in edit or insert state). A file that is not a picture raises EPictureError and
    // changes nothing.
    void LoadFromFile(const QString& fileName);
    // Saves the shown picture when a field is bound and not Null; false when nothing was saved.
    bool SaveToFile(const QString& fileName);

    // The data-change handler: the field's picture, or an empty viewer.
    virtual void ShowImage();
    // The clear button: empties the picture and sets the field to Null.
    virtual void ClearImg();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutControls();
    ImageViewer* FImg;
    bool FHideButton = false;
};

class TNDBPhoto : public TNDBImage {
    Q_OBJECT
public:
    explicit TNDBPhoto(QWidget* AOwner = nullptr) : TNDBImage(AOwner) {}

    void ShowImage() override;
    void ClearImg() override;

private:
    void showNoPhotoWhenEmpty();
};
