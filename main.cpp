// nelvo: the program's entry.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel w(QStringLiteral("nelvo"));
    w.show();
    return app.exec();
}
