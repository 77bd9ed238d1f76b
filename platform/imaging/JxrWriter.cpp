#include "JxrWriter.h"

#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include <JXRGlue.h>
// The library's headers define these as macros.
#undef min
#undef max

namespace Quorvel {

namespace {

[[noreturn]] void fail(const char *step, ERR error)
{
    throw std::runtime_error(std::string("Could not encode the picture as JPEG XR: ") + step + " failed (error "
                             + std::to_string(error) + ")");
}

// The library writes through a WMPStream of callbacks and seeks back to fill in offsets; this
// one keeps the bytes in memory. Closing frees the stream object, not the bytes.
struct Sink
{
    QByteArray bytes;
    size_t position = 0;
};

Sink &sinkOf(WMPStream *stream)
{
    return *static_cast<Sink *>(stream->state.pvObj);
}

WMPStream *newStream(Sink &sink)
{
    auto *stream = new WMPStream{};
    stream->state.pvObj = &sink;
    stream->fMem = FALSE;
    stream->Close = [](WMPStream **self) -> ERR {
        delete *self;
        *self = nullptr;
        return WMP_errSuccess;
    };
    stream->EOS = [](WMPStream *self) -> Bool { return sinkOf(self).position >= size_t(sinkOf(self).bytes.size()); };
    stream->Read = [](WMPStream *self, void *data, size_t size) -> ERR {
        Sink &own = sinkOf(self);
        if (own.position + size > size_t(own.bytes.size()))
            return WMP_errFileIO;
        std::memcpy(data, own.bytes.constData() + own.position, size);
        own.position += size;
        return WMP_errSuccess;
    };
    // No exception may cross the library's C frames.
    stream->Write = [](WMPStream *self, const void *data, size_t size) -> ERR {
        Sink &own = sinkOf(self);
        try {
            if (own.position + size > size_t(own.bytes.size()))
                own.bytes.resize(qsizetype(own.position + size));
        } catch (const std::bad_alloc &) {
            return WMP_errOutOfMemory;
        }
        std::memcpy(own.bytes.data() + own.position, data, size);
        own.position += size;
        return WMP_errSuccess;
    };
    stream->SetPos = [](WMPStream *self, size_t position) -> ERR {
        sinkOf(self).position = position;
        return WMP_errSuccess;
    };
    stream->GetPos = [](WMPStream *self, size_t *position) -> ERR {
        *position = sinkOf(self).position;
        return WMP_errSuccess;
    };
    return stream;
}

// The reference encoder application's defaults.
CWMIStrCodecParam defaultParameters()
{
    CWMIStrCodecParam parameters{};
    parameters.cfColorFormat = YUV_444;
    parameters.bdBitDepth = BD_LONG;
    parameters.bfBitstreamFormat = FREQUENCY;
    parameters.bProgressiveMode = TRUE;
    parameters.olOverlap = OL_ONE;
    parameters.sbSubband = SB_ALL;
    parameters.uiDefaultQPIndex = 1; // lossless
    parameters.uiDefaultQPIndexAlpha = 1;
    return parameters;
}

struct StreamClose
{
    void operator()(WMPStream *stream) const { stream->Close(&stream); }
};

// Release also closes the encoder's stream.
struct EncoderRelease
{
    void operator()(PKImageEncode *encoder) const { encoder->Release(&encoder); }
};

} // namespace

QByteArray writeJpegXR(const QImage &pixels, double dpi)
{
    // Through non-premultiplied BGRA, so the colour bytes stay as they are when alpha goes.
    QImage bgr = pixels.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_BGR888);

    Sink sink;
    std::unique_ptr<WMPStream, StreamClose> stream(newStream(sink));
    PKImageEncode *created = nullptr;
    if (const ERR error = PKImageEncode_Create_WMP(&created); Failed(error))
        fail("creating the encoder", error);
    CWMIStrCodecParam parameters = defaultParameters();
    if (const ERR error = created->Initialize(created, stream.get(), &parameters, sizeof parameters); Failed(error)) {
        // Not attached to a stream, so Release (which closes it) must not run.
        PKFree(reinterpret_cast<void **>(&created));
        fail("starting the encoder", error);
    }
    stream.release();
    std::unique_ptr<PKImageEncode, EncoderRelease> encoder(created);

    if (const ERR error = encoder->SetPixelFormat(encoder.get(), GUID_PKPixelFormat24bppBGR); Failed(error))
        fail("setting the pixel format", error);
    if (const ERR error = encoder->SetSize(encoder.get(), bgr.width(), bgr.height()); Failed(error))
        fail("setting the size", error);
    if (const ERR error = encoder->SetResolution(encoder.get(), Float(dpi), Float(dpi)); Failed(error))
        fail("setting the resolution", error);
    if (const ERR error = encoder->WritePixels(encoder.get(), U32(bgr.height()), bgr.bits(), U32(bgr.bytesPerLine()));
        Failed(error))
        fail("writing the pixels", error);
    encoder.reset();
    return sink.bytes;
}

} // namespace Quorvel
