#pragma once

#include <QProxyStyle>

// The application's style: the desktop's own, drawn the same, less two costs that Qt's Fusion
// style pays on the way to the first frame. Its group-box frame and the menu bar's overflow arrow
// are pictures in Qt's resources, loaded by a reader that first opens every image-format plugin
// (GIF, ICO, JPEG and the JPEG library) to ask whether one of them claims a PNG. Here the frame's
// picture is read by the PNG reader alone, and the arrow is loaded when it is first shown (only
// a menu bar too narrow for its menus shows it). Tall tab-widget and group-box frames are drawn so
// that no fill is handed to Qt's thread pool (see drawRepeatingMiddle).
class ProgramStyle : public QProxyStyle
{
public:
    explicit ProgramStyle(QStyle *base = nullptr); // null: the desktop's default style

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    bool baseIsFusion() const;
};
