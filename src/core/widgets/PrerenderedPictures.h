#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The pictures start-up shows, painted by IconFactory when the program is built (tools/pictures
// writes this namespace's source into the library zentrel_prerendered_pictures): drawing them
// anew at every start cost more than the rest of the window's icons together.
namespace PrerenderedPictures {

// The picture of that IconFactory::cacheId at that many pixels, or a null image. The image
// shares the program's own read-only data.
QImage find(const QString &cacheId, QSize pixels);

// Each picture and size held, for the test that they are what painting gives.
struct Held
{
    QString cacheId;
    QSize pixels;
};
QList<Held> held();

} // namespace PrerenderedPictures
