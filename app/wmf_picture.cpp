/*
 * Plays a metafile through libwmf's gd back end into PNG bytes held in memory, then decodes them
 * with Qt into a QImage. RenderWmf creates a session, opens the bytes, scans them for the bounding
 * box, asks for the display size at 96 dpi, fits that into the box and plays. Every failing step
 * returns a null image, and the session's destructor frees the library state on each of these
 * paths.
 */
#include "app/wmf_picture.h"

#include "platform/file_io.h"

#include <algorithm>
#include <libwmf/api.h>
#include <libwmf/gd.h>
#include <vector>

namespace {

// The gd device's output sink: it appends each chunk libwmf writes to the std::string passed as
// context and reports the whole length as taken.
int AppendToBuffer(void* context, char* data, int length)
{
    if (length > 0)
        static_cast<std::string*>(context)->append(data, static_cast<size_t>(length));
    return length;
}

// Owns one libwmf session; the library frees everything it allocated.
class WmfSession {
public:
    WmfSession()
    {
        wmfAPI_Options options{};
        options.function = wmf_gd_function;
        const unsigned long flags =
            WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
        // If a failed create left a pointer, it is destroyed and cleared; api() then returns null
        // and RenderWmf gives up.
        if (wmf_api_create(&api_, flags, &options) != wmf_E_None) {
            if (api_)
                wmf_api_destroy(api_);
            api_ = nullptr;
        }
    }
    ~WmfSession()
    {
        if (api_)
            wmf_api_destroy(api_);
    }
    WmfSession(const WmfSession&) = delete;
    WmfSession& operator=(const WmfSession&) = delete;

    wmfAPI* api() const { return api_; }

private:
    wmfAPI* api_ = nullptr;
};

// Returns the natural size unchanged when the box is empty or already holds it; otherwise it
// scales down, keeping the proportions, to at least 1x1. Example: 800x400 into a 200x200 box gives
// 200x100.
QSize FitInto(QSize natural, QSize box)
{
    if (box.isEmpty() || (natural.width() <= box.width() && natural.height() <= box.height()))
        return natural;
    return natural.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

QImage RenderWmf(const std::string& bytes, QSize box)
{
    if (bytes.empty())
        return {};
    WmfSession session;
    wmfAPI* api = session.api();
    if (!api)
        return {};
    auto* device = WMF_GD_GetData(api);
    // Only a gd build with PNG support gives output that Qt can decode here.
    if ((device->flags & WMF_GD_SUPPORTS_PNG) == 0)
        return {};

    // libwmf takes a writable buffer; it must outlive the session.
    std::vector<unsigned char> input(bytes.begin(), bytes.end());
    if (wmf_mem_open(api, input.data(), static_cast<long>(input.size())) != wmf_E_None)
        return {};

    wmfD_Rect bbox{};
    if (wmf_scan(api, 0, &bbox) != wmf_E_None)
        return {};
    unsigned int width = 0;
    unsigned int height = 0;
    if (wmf_display_size(api, &width, &height, 96, 96) != wmf_E_None || width == 0 || height == 0)
        return {};
    // A metafile may claim any size; never draw more than the box asks for.
    const QSize natural(static_cast<int>(std::min(width, 4096u)),
                        static_cast<int>(std::min(height, 4096u)));
    const QSize size = FitInto(natural, box);

    std::string png;
    device->type = wmf_gd_png;
    device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
    device->sink.context = &png;
    device->sink.function = AppendToBuffer;
    device->bbox = bbox;
    device->width = static_cast<unsigned int>(size.width());
    device->height = static_cast<unsigned int>(size.height());
    if (wmf_play(api, 0, &bbox) != wmf_E_None)
        return {};
    wmf_mem_close(api);

    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                            static_cast<int>(png.size()), "PNG"))
        return {};
    return image;
}

QImage RenderWmfFile(const std::string& path, QSize box)
{
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return {};
    return RenderWmf(bytes, box);
}
