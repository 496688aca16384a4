#include "gifcheck.h"

#include <cstddef>
#include <string_view>

namespace {

constexpr std::size_t screenDescriptorEnd = 13; // signature and logical screen descriptor
constexpr std::size_t frameDescriptorSize = 9;  // after the 0x2C that opens a frame

// Size in bytes of the colour table that the flags byte announces.
constexpr std::size_t colourTableSize(unsigned char flags)
{
    return flags & 0x80 ? 3 * (std::size_t(2) << (flags & 0x07)) : 0;
}

class BlockWalk
{
public:
    explicit BlockWalk(std::span<const unsigned char> data) : m_data(data) {}

    GifCheck run()
    {
        if (m_data.size() < screenDescriptorEnd || !(hasSignature("GIF87a") || hasSignature("GIF89a")))
            return GifCheck::NotGif;
        if (tooLarge(word(6), word(8)))
            return GifCheck::TooLarge;
        m_pos = screenDescriptorEnd + colourTableSize(m_data[10]);

        while (m_pos < m_data.size()) {
            switch (m_data[m_pos++]) {
            case 0x3B: // trailer
                return GifCheck::Whole;
            case 0x21: // extension: its label, then data sub-blocks
                ++m_pos;
                if (!skipSubBlocks())
                    return GifCheck::CutOff;
                break;
            case 0x2C: { // frame: descriptor, local colour table, code size, data sub-blocks
                if (m_data.size() - m_pos < frameDescriptorSize)
                    return GifCheck::CutOff;
                const unsigned left = word(m_pos), top = word(m_pos + 2);
                if (tooLarge(left + word(m_pos + 4), top + word(m_pos + 6)))
                    return GifCheck::TooLarge;
                m_pos += frameDescriptorSize + colourTableSize(m_data[m_pos + 8]) + 1;
                if (!skipSubBlocks())
                    return GifCheck::CutOff;
                break;
            }
            default:
                return GifCheck::CutOff;
            }
        }
        return GifCheck::CutOff;
    }

private:
    bool hasSignature(std::string_view signature) const
    {
        for (std::size_t i = 0; i < signature.size(); ++i) {
            if (m_data[i] != static_cast<unsigned char>(signature[i]))
                return false;
        }
        return true;
    }

    // A little-endian 16-bit word; the caller has made sure both bytes are there.
    unsigned word(std::size_t at) const { return m_data[at] | unsigned(m_data[at + 1]) << 8; }

    static bool tooLarge(unsigned width, unsigned height)
    {
        return width > unsigned(largestPictureSide) || height > unsigned(largestPictureSide);
    }

    // Sub-blocks of one to 255 bytes, each after its length, up to an empty one.
    // A position beyond the end (a colour table or block cut off) ends the walk too.
    bool skipSubBlocks()
    {
        while (m_pos < m_data.size()) {
            const unsigned char length = m_data[m_pos++];
            if (length == 0)
                return true;
            m_pos += length;
        }
        return false;
    }

    std::span<const unsigned char> m_data;
    std::size_t m_pos = 0;
};

} // namespace

GifCheck checkGif(std::span<const unsigned char> data)
{
    return BlockWalk(data).run();
}
