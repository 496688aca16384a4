// The first-frame probe, loaded into a program with LD_PRELOAD by
// firstframe_launch. On Qt's xcb platform every painted frame of a window
// reaches the X server through one of the image calls below; the first such
// call is the window's first painted frame. The probe lets that call through,
// sends it to the server, writes the CLOCK_MONOTONIC time and the image size
// to standard error as
//     firstframe <seconds>.<nanoseconds> <width>x<height>
// and ends the process at once: the launcher needs nothing after that.
// The same probe serves every program measured, so none of them is changed.

#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace {

// The few xcb types the calls take, as libxcb declares them; declared here so
// that the probe needs no xcb development headers.
struct xcb_connection_t;
struct xcb_image_t;
struct xcb_void_cookie_t {
    unsigned int sequence;
};

// The real function in its library. Qt's platform plugin, and with it the
// xcb libraries, is loaded with local symbols, out of RTLD_NEXT's reach, so
// the library is looked up by name; it is loaded by the time it is called.
template <class Function>
Function real(const char *library, const char *name)
{
    void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
    void *function = handle ? dlsym(handle, name) : dlsym(RTLD_NEXT, name);
    if (!function) {
        static constexpr char missing[] = "firstframe: the real image call is not found\n";
        (void)!write(STDERR_FILENO, missing, sizeof missing - 1);
        _exit(126);
    }
    return reinterpret_cast<Function>(function);
}

[[noreturn]] void frameDone(xcb_connection_t *connection, unsigned width, unsigned height)
{
    // Out to the server first, so that the frame is on the screen as far as
    // the program can tell.
    real<int (*)(xcb_connection_t *)>("libxcb.so.1", "xcb_flush")(connection);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[96];
    const int length = std::snprintf(line, sizeof line, "firstframe %lld.%09ld %ux%u\n",
                                     static_cast<long long>(now.tv_sec), now.tv_nsec, width, height);
    if (length > 0)
        (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
    _exit(0);
}

} // namespace

extern "C" {

// The shared-memory path, which Qt takes whenever the server offers MIT-SHM.
xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t *c, std::uint32_t drawable, std::uint32_t gc,
                                    std::uint16_t total_width, std::uint16_t total_height, std::uint16_t src_x,
                                    std::uint16_t src_y, std::uint16_t src_width, std::uint16_t src_height,
                                    std::int16_t dst_x, std::int16_t dst_y, std::uint8_t depth, std::uint8_t format,
                                    std::uint8_t send_event, std::uint32_t shmseg, std::uint32_t offset)
{
    using Call = xcb_void_cookie_t (*)(xcb_connection_t *, std::uint32_t, std::uint32_t, std::uint16_t,
                                       std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                       std::int16_t, std::int16_t, std::uint8_t, std::uint8_t, std::uint8_t,
                                       std::uint32_t, std::uint32_t);
    real<Call>("libxcb-shm.so.0", "xcb_shm_put_image")(c, drawable, gc, total_width, total_height, src_x, src_y,
                                                       src_width, src_height, dst_x, dst_y, depth, format, send_event,
                                                       shmseg, offset);
    frameDone(c, src_width, src_height);
}

// The path without shared memory: Qt hands the image to libxcb-image, which
// sends it with xcb_put_image.
xcb_void_cookie_t xcb_image_put(xcb_connection_t *c, std::uint32_t draw, std::uint32_t gc, xcb_image_t *image,
                                std::int16_t x, std::int16_t y, std::uint8_t left_pad)
{
    using Call = xcb_void_cookie_t (*)(xcb_connection_t *, std::uint32_t, std::uint32_t, xcb_image_t *, std::int16_t,
                                       std::int16_t, std::uint8_t);
    real<Call>("libxcb-image.so.0", "xcb_image_put")(c, draw, gc, image, x, y, left_pad);
    // The image's width and height are its first two members.
    const auto *size = reinterpret_cast<const std::uint16_t *>(image);
    frameDone(c, size[0], size[1]);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t *c, std::uint8_t format, std::uint32_t drawable, std::uint32_t gc,
                                std::uint16_t width, std::uint16_t height, std::int16_t dst_x, std::int16_t dst_y,
                                std::uint8_t left_pad, std::uint8_t depth, std::uint32_t data_len,
                                const std::uint8_t *data)
{
    using Call = xcb_void_cookie_t (*)(xcb_connection_t *, std::uint8_t, std::uint32_t, std::uint32_t, std::uint16_t,
                                       std::uint16_t, std::int16_t, std::int16_t, std::uint8_t, std::uint8_t,
                                       std::uint32_t, const std::uint8_t *);
    real<Call>("libxcb.so.1", "xcb_put_image")(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth,
                                               data_len, data);
    frameDone(c, width, height);
}

} // extern "C"
