#pragma once

#include <QLineEdit>

/// A line edit that shows a grey legend while it is empty and has no focus.
class LineEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString legend READ legend WRITE setLegend)

public:
    explicit LineEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
    explicit LineEdit(const QString &text, QWidget *parent = nullptr) : QLineEdit(text, parent) {}
    LineEdit(const QString &text, const QString &legend, QWidget *parent = nullptr)
        : QLineEdit(text, parent), m_legend(legend)
    {}

    QString legend() const { return m_legend; }
    void setLegend(const QString &legend) { m_legend = legend; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_legend;
};
