#include "NDBImage.h"

#include "NButtons.h"
#include "uMainFunc.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPainterPath>

// ---- built-in pictures -------------------------------------------------------------------------

QImage builtInPicture(const QString& name)
{
    const bool photo = name == QLatin1String("no_photo");
    QImage img(photo ? QSize(120, 150) : QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
    img.fill(photo ? QColor(235, 238, 243) : QColor(Qt::transparent));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (photo) {
        // A grey head and shoulders.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 178, 190));
        p.drawEllipse(QRectF(35, 25, 50, 58));
        QPainterPath body;
        body.moveTo(12, 150);
        body.cubicTo(15, 100, 105, 100, 108, 150);
        p.drawPath(body);
    } else if (name == QLatin1String("bmp_open")) {
        p.setPen(QColor(150, 110, 20));
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygon({QPoint(1, 4), QPoint(6, 4), QPoint(8, 6), QPoint(14, 6), QPoint(14, 13), QPoint(1, 13)}));
    } else if (name == QLatin1String("bmp_save")) {
        p.setPen(QColor(30, 60, 120));
        p.setBrush(QColor(70, 110, 190));
        p.drawRect(2, 2, 12, 12);
        p.setBrush(Qt::white);
        p.drawRect(5, 3, 6, 4);
    } else if (name == QLatin1String("bmp_clear")) {
        p.setPen(QPen(QColor(200, 40, 40), 2.5));
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
    }
    return img;
}

// ---- ImageViewer -------------------------------------------------------------------------------

ImageViewer::ImageViewer(QWidget* AOwner) : QWidget(AOwner)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ImageViewer::SetPicture(const QImage& value)
{
    FPicture = value;
    update();
}

void ImageViewer::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull()) return;
    QSize size = FPicture.size();
    const bool larger = size.width() > width() || size.height() > height();
    if (Stretch || (Proportional && larger))
        size.scale(this->size(), Proportional ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, FPicture);
}

// ---- TNDBImage ---------------------------------------------------------------------------------

TNDBImage::TNDBImage(QWidget* AOwner) : TNPanel(AOwner)
{
    resize(140, 180);
    FImg = new ImageViewer(this);
    FImg->setObjectName(QStringLiteral("Img"));
    auto makeButton = [this](const char* name, const QString& picture) {
        auto* b = new TNBitBtn(this);
        b->setObjectName(QLatin1String(name));
        b->SetGlyph(QPixmap::fromImage(builtInPicture(picture)));
        b->resize(28, 28);
        return b;
    };
    btnLoad = makeButton("btnLoad", QStringLiteral("bmp_open"));
    btnSave = makeButton("btnSave", QStringLiteral("bmp_save"));
    btnClear = makeButton("btnClear", QStringLiteral("bmp_clear"));
    btnLoad->OnClick = [this](QObject*) { runUserAction(this, [this] { LoadImg(); }); };
    btnSave->OnClick = [this](QObject*) { runUserAction(this, [this] { SaveImg(); }); };
    btnClear->OnClick = [this](QObject*) { runUserAction(this, [this] { ClearImg(); }); };
    FDataLink.OnDataChange = [this](TFieldDataLink*) { ShowImage(); };
    layoutControls();
}

void TNDBImage::SetStretch(bool value)
{
    FImg->Stretch = value;
    FImg->update();
}

void TNDBImage::SetProportional(bool value)
{
    FImg->Proportional = value;
    FImg->update();
}

void TNDBImage::SetHideButton(bool value)
{
    FHideButton = value;
    for (TNBitBtn* b : {btnLoad, btnSave, btnClear}) b->setVisible(!value);
    layoutControls();
}

void TNDBImage::resizeEvent(QResizeEvent* e)
{
    TNPanel::resizeEvent(e);
    layoutControls();
}

void TNDBImage::layoutControls()
{
    if (FHideButton) {
        FImg->setGeometry(rect());
        return;
    }
    SetCaption(QString());
    const int top = height() - 38;
    btnLoad->setGeometry(10, top, 28, 28);
    btnSave->setGeometry(btnLoad->width() + 20, top, 28, 28);
    btnClear->setGeometry(btnLoad->width() + btnSave->width() + 30, top, 28, 28);
    FImg->setGeometry(10, 10, width() - 20, height() - btnLoad->height() - 30);
}

void TNDBImage::ShowImage()
{
    TField* f = Field();
    if (!f) return;
    FImg->Clear();
    if (f->IsNull()) return;
    try {
        FImg->SetPicture(PictureFromStream(f->AsBytes()).Image);
    } catch (const EPictureError&) {  // a stored blob that cannot be read shows no picture
    }
}

void TNDBImage::ClearImg()
{
    FImg->Clear();
    if (Field()) Field()->Clear();
}

void TNDBImage::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EPictureError("Cannot open the picture file " + fileName.toStdString());
    QByteArray data = file.readAll();
    const TPicture picture = PictureFromStream(data);
    if (picture.isEmpty()) throw EPictureError("The file " + fileName.toStdString() + " is not a picture");
    if (picture.Kind == TPicture::TKind::Other) {
        // Only the four known kinds are stored, so that the field is always read back by signature.
        data.clear();
        QBuffer png(&data);
        png.open(QIODevice::WriteOnly);
        picture.Image.save(&png, "PNG");
    }
    if (Field()) {
        QBuffer stream(&data);
        Field()->LoadFromStream(&stream);
    }
    FImg->SetPicture(picture.Image);
}

bool TNDBImage::SaveToFile(const QString& fileName)
{
    if (!Field() || Field()->IsNull() || FImg->IsEmpty()) return false;
    if (!FImg->Picture().save(fileName)) throw EPictureError("Cannot save the picture to " + fileName.toStdString());
    return true;
}

void TNDBImage::LoadImg()
{
    const QString fileName = QFileDialog::getOpenFileName(
        this, QString(), QString(),
        QStringLiteral("Images (*.bmp *.jpg *.png *.gif);;Bitmaps (*.bmp);;Jpeg (*.jpg);;PNG (*.png);;GIF (*.gif)"));
    if (!fileName.isEmpty()) LoadFromFile(fileName);
}

void TNDBImage::SaveImg()
{
    if (!Field() || Field()->IsNull()) return;
    const QString fileName = QFileDialog::getSaveFileName(
        this, QString(), QString(), QStringLiteral("PNG (*.png);;Jpeg (*.jpg);;Bitmaps (*.bmp)"));
    if (!fileName.isEmpty()) SaveToFile(fileName);
}

// ---- TNDBPhoto ---------------------------------------------------------------------------------

void TNDBPhoto::showNoPhotoWhenEmpty()
{
    if (!Field() || Field()->IsNull()) Img()->SetPicture(builtInPicture(QStringLiteral("no_photo")));
}

void TNDBPhoto::ShowImage()
{
    TNDBImage::ShowImage();
    showNoPhotoWhenEmpty();
}

void TNDBPhoto::ClearImg()
{
    TNDBImage::ClearImg();
    showNoPhotoWhenEmpty();
}
