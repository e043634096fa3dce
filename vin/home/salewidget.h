#pragma once

#include <QUrl>
#include <QWidget>

#include <memory>

namespace Ui {
class SaleWidget;
}

/// The card of one wine sale of the portal's dashboard. It is built empty, and each setter shows its part of the card
/// when it has content and hides it when not.
class SaleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SaleWidget(QWidget *parent = nullptr);
    ~SaleWidget() override;

    void setPeriod(const QDateTime &begin, const QDateTime &end);
    /// 0 reads "Free".
    void setPrice(float price);
    void setPicture(const QUrl &picture);
    /// The page that both the link and the picture open.
    void setSaleLink(const QUrl &link);
    void setHeadline(const QString &headline);
    void setUpperLine(const QString &text);
    void setLowerLine(const QString &text);
    /// 0 hides the number of bottles.
    void setCount(int count);
    void setColor(const QString &code, const QString &name);
    void setDescription(const QString &description);
    void setTermsLink(const QUrl &link);

private slots:
    void openLink(const QString &url);
    void openSaleLink();
    void autoResize();

private:
    std::unique_ptr<Ui::SaleWidget> ui;
    QUrl saleUrl;
};
