#include "uRegEx.h"

#include <QRegularExpression>

QString FirstMatchOf(const QString& pattern, const QString& text, RegExDialect dialect)
{
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (dialect == RegExDialect::Controls) options |= QRegularExpression::DotMatchesEverythingOption;
    const QRegularExpression re(pattern, options);
    if (!re.isValid())
        throw ERegExError(QStringLiteral("The regular expression \"%1\" is not valid: %2 (at %3)")
                              .arg(pattern, re.errorString())
                              .arg(re.patternErrorOffset())
                              .toStdString());
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(0) : QString();
}

QString RegExFirstMatch(const QString& pattern, const QString& text)
{
    return FirstMatchOf(pattern, text, RegExDialect::Perl);
}
