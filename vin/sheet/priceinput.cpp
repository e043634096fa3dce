/*
 * Turns a typed price into an amount and holds the accepted range, which the validator applies at
 * each keystroke too.
 */
#include "priceinput.h"

#include "texthelpers.h"

std::optional<double> typedPrice(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? 0.0 : parseDecimal(trimmed);
}

bool isAcceptedPrice(double amount)
{
    return amount >= 0 && amount <= highestPrice;
}

PriceValidator::PriceValidator(QObject *parent)
    : QRegularExpressionValidator(QRegularExpression("\\d{0,5}([.,]\\d{0,2})?"), parent)
{}

QValidator::State PriceValidator::validate(QString &input, int &position) const
{
    const State shape = QRegularExpressionValidator::validate(input, position);
    // The pattern alone allows 99999, hence the range test; text that is not yet a number counts
    // as 0.
    if (shape == Invalid || !isAcceptedPrice(parseDecimal(input).value_or(0)))
        return Invalid;
    return shape;
}
