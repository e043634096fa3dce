#pragma once

#include <QRegularExpressionValidator>

#include <optional>

// The price of one bottle as the user types it, on the add page and in the field editor alike.

/// The dearest bottle that the program takes.
inline constexpr double highestPrice = 10000;

/// The amount of a typed price, after a point or a comma: 0 for an empty text, nothing for a text that is no number.
std::optional<double> typedPrice(const QString &text);

/// Whether one bottle may cost that much: from 0 to highestPrice.
bool isAcceptedPrice(double amount);

/// Lets through, while it is typed, what may become an accepted price with at most two decimals.
class PriceValidator : public QRegularExpressionValidator
{
public:
    explicit PriceValidator(QObject *parent);

    State validate(QString &input, int &position) const override;
};
