#pragma once

// The photo-like picture the photo-engine benchmarks open.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace PhotoBench
{
// A photo-like JPEG ("photo.jpg" in the folder): gradients, shapes and fine stripes, so that
// decoding and encoding are not trivial. Ends the program when it cannot be written.
inline std::string WritePhoto(const std::filesystem::path& folder, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(30, 90, 200));
    sky.setColorAt(1, QColor(240, 200, 120));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 400; ++i)
    {
        painter.setPen(QColor((i * 37) % 256, (i * 91) % 256, (i * 53) % 256));
        painter.drawEllipse((i * 977) % width, (i * 613) % height, 40 + i % 300, 30 + i % 200);
    }
    for (int x = 0; x < width; x += 7)
        painter.fillRect(x, height / 2, 3, height / 4, QColor(x % 256, 255 - x % 256, 128));
    painter.end();
    const std::string path = (folder / "photo.jpg").string();
    if (!image.save(QString::fromStdString(path), "JPG", 92))
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    return path;
}
}
