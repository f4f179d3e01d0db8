// SPDX-License-Identifier: GPL-3.0-or-later

// The flight-tuning page's hover pictures: one of the page's size for each picture index, each its own,
// drawn at the screen's resolution; nothing for an index without a picture.
#include "gui/params/HelpPictures.h"

#include <QImage>
#include <QSet>
#include <QtTest>

#include <climits>

using namespace hx::params;

class TestHelpPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawnAtTheRatio_data();
    void drawnAtTheRatio();
    void eachIndexHasItsOwnPicture();
    void noPictureOutsideTheIndexes_data();
    void noPictureOutsideTheIndexes();
};

void TestHelpPictures::drawnAtTheRatio_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qreal>("ratio");
    for (int index = 0; index < 5; ++index) {
        for (const qreal ratio : {1.0, 2.0})
            QTest::addRow("%d at %gx", index, ratio) << index << ratio;
    }
}

void TestHelpPictures::drawnAtTheRatio()
{
    QFETCH(int, index);
    QFETCH(qreal, ratio);
    QCOMPARE(helpPictureCount(), 5);
    const QPixmap picture = helpPicture(index, ratio);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.deviceIndependentSize().toSize(), kHelpPictureSize);
    QCOMPARE(picture.size(), kHelpPictureSize * ratio);

    const QImage image = picture.toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));

    // Drawn at the finer grid, not a small picture blown up: many 2 by 2 blocks hold different pixels.
    if (ratio == 2.0) {
        int detailed = 0;
        for (int y = 0; y + 1 < image.height(); y += 2) {
            for (int x = 0; x + 1 < image.width(); x += 2) {
                const QRgb corner = image.pixel(x, y);
                if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                    image.pixel(x + 1, y + 1) != corner)
                    ++detailed;
            }
        }
        QVERIFY2(detailed > 500, qPrintable(QString::number(detailed)));
    }
}

// Five indexes, five different pictures: a table slip would show one picture under two indexes.
void TestHelpPictures::eachIndexHasItsOwnPicture()
{
    QList<QImage> images;
    for (int index = 0; index < helpPictureCount(); ++index)
        images << helpPicture(index).toImage();
    for (int a = 0; a < images.size(); ++a) {
        for (int b = a + 1; b < images.size(); ++b)
            QVERIFY2(images.at(a) != images.at(b), qPrintable(QStringLiteral("%1 and %2").arg(a).arg(b)));
    }
}

void TestHelpPictures::noPictureOutsideTheIndexes_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("-1") << -1 << 1.0;
    QTest::newRow("5") << 5 << 1.0;
    QTest::newRow("INT_MIN") << INT_MIN << 1.0;
    QTest::newRow("INT_MAX") << INT_MAX << 2.0;
    QTest::newRow("ratio 0") << 0 << 0.0;
}

void TestHelpPictures::noPictureOutsideTheIndexes()
{
    QFETCH(int, index);
    QFETCH(qreal, ratio);
    QVERIFY(helpPicture(index, ratio).isNull());
}

QTEST_MAIN(TestHelpPictures)
#include "tst_helppictures.moc"
