// Paints the pictures that the main window shows at start-up, at the sizes it shows them (1x and
// 2x), and writes them as C++ data: render_pictures <output .cpp>. The program takes them instead
// of painting them again at every start (see PrerenderedPictures.h).
#include "core/widgets/IconFactory.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

using IconFactory::Picture;

namespace {

struct Wanted
{
    Picture picture;
    QList<int> sizes; // at 1x; each is written at 2x too
};

// The window's icon as handed to the window system, the buttons under the pages (28 pixels), and
// the Single Player panel's map and clear buttons (22).
const Wanted Start[] = {
    {Picture::Program, {16, 32, 48}},
    {Picture::Launch, {28}},
    {Picture::Clear, {28}},
    {Picture::Timer, {28}},
    {Picture::Map, {22}},
    {Picture::ClearPanel, {22}},
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_pictures <output .cpp>\n");
        return 2;
    }
    QByteArray data;
    QByteArray index;
    int n = 0;
    for (const Wanted &wanted : Start) {
        for (const int size : wanted.sizes) {
            for (const int pixels : {size, size * 2}) {
                const QImage image = IconFactory::paint(wanted.picture, QSize(pixels, pixels));
                data += "const quint32 picture" + QByteArray::number(n) + "[] = {";
                for (int y = 0; y < image.height(); ++y) {
                    const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
                    for (int x = 0; x < image.width(); ++x)
                        data += ((x + y * image.width()) % 8 == 0 ? "\n    0x" : " 0x")
                                + QByteArray::number(line[x], 16).rightJustified(8, '0') + ',';
                }
                data += "\n};\n";
                index += "    {\"" + IconFactory::cacheId(wanted.picture).toLatin1() + "\", " + QByteArray::number(pixels)
                         + ", picture" + QByteArray::number(n) + "},\n";
                ++n;
            }
        }
    }

    QByteArray out = "// Written by tools/pictures/render_pictures at build time: do not edit.\n"
                     "#include \"core/widgets/PrerenderedPictures.h\"\n\n"
                     "namespace {\n\n" + data + "\n"
                     "struct Entry\n{\n    const char *cacheId;\n    int pixels;\n    const quint32 *argb;\n};\n\n"
                     "const Entry Entries[] = {\n" + index + "};\n\n} // namespace\n\n"
                     "QImage PrerenderedPictures::find(const QString &cacheId, QSize pixels)\n{\n"
                     "    if (pixels.width() != pixels.height())\n        return {};\n"
                     "    for (const Entry &e : Entries)\n"
                     "        if (e.pixels == pixels.width() && cacheId == QLatin1String(e.cacheId))\n"
                     "            return QImage(reinterpret_cast<const uchar *>(e.argb), e.pixels, e.pixels,\n"
                     "                          QImage::Format_ARGB32_Premultiplied);\n"
                     "    return {};\n}\n\n"
                     "QList<PrerenderedPictures::Held> PrerenderedPictures::held()\n{\n"
                     "    QList<Held> out;\n"
                     "    for (const Entry &e : Entries)\n"
                     "        out.append({QLatin1String(e.cacheId), QSize(e.pixels, e.pixels)});\n"
                     "    return out;\n}\n";
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        std::fprintf(stderr, "render_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
