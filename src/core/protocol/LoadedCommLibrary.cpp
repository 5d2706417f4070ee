/*
 * Resolves the library's C functions by name at run time and forwards each CommLibrary call to the
 * matching pointer. Load is the way in: it opens the library, looks up every function and builds
 * the object only when all were found, so the forwarding methods call their pointers without a
 * null check. The object keeps the opened library beside the pointers because they lead into its
 * code. Results pass through unchanged, except that GetSerial caps a count larger than the
 * caller's array.
 */
#include "core/protocol/LoadedCommLibrary.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/platform/SharedLibrary.h"

namespace vonnet {

namespace {

// The listing call wants a work buffer of this size; its content is never read.
constexpr std::uint32_t kConnectNumBufferSize = 256;

// Sizes handed to the library are 32-bit; the buffers of this program are far smaller.
std::uint32_t SizeArgument(std::size_t size) {
    // A plain cast would keep only the low 32 bits, so a size of 4294967297 would turn into 1; the
    // clamp passes 4294967295 instead.
    return static_cast<std::uint32_t>(
        std::min<std::size_t>(size, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

std::unique_ptr<LoadedCommLibrary> LoadedCommLibrary::Load(const std::string& absolutePath) {
    std::unique_ptr<platform::SharedLibrary> library = platform::SharedLibrary::Open(absolutePath);
    if (!library) {
        return nullptr;
    }
    Functions functions;
    functions.getConnectNum =
        library->Find<VxLX900GetConnectNumFunction>(kVxLX900GetConnectNumName);
    functions.getSerial = library->Find<VxLX900GetSerialFunction>(kVxLX900GetSerialName);
    functions.openUSBComm = library->Find<VxLX900OpenUSBCommFunction>(kVxLX900OpenUSBCommName);
    functions.closeComm = library->Find<VxLX900CloseCommFunction>(kVxLX900CloseCommName);
    functions.clearCommBuf = library->Find<VxLX900ClearCommBufFunction>(kVxLX900ClearCommBufName);
    functions.sendComm = library->Find<VxLX900SendCommFunction>(kVxLX900SendCommName);
    functions.recvComm = library->Find<VxLX900RecvCommFunction>(kVxLX900RecvCommName);
    // Leaving here destroys the local library handle together with the pointers, so no object ever
    // exists with a gap in its table.
    if (functions.getConnectNum == nullptr || functions.getSerial == nullptr ||
        functions.openUSBComm == nullptr || functions.closeComm == nullptr ||
        functions.clearCommBuf == nullptr || functions.sendComm == nullptr ||
        functions.recvComm == nullptr) {
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach, hence the explicit new.
    return std::unique_ptr<LoadedCommLibrary>(new LoadedCommLibrary(std::move(library), functions));
}

LoadedCommLibrary::LoadedCommLibrary(std::unique_ptr<platform::SharedLibrary> library,
                                     Functions functions)
    : library_(std::move(library)), functions_(functions) {}

// Defined here, where SharedLibrary is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
LoadedCommLibrary::~LoadedCommLibrary() = default;

const std::string& LoadedCommLibrary::path() const {
    return library_->path();
}

std::int32_t LoadedCommLibrary::GetConnectNum(UnitSelector family) {
    std::array<std::uint8_t, kConnectNumBufferSize> buffer{};
    return functions_.getConnectNum(buffer.data(), kConnectNumBufferSize, family.selector,
                                    family.flag);
}

std::int32_t LoadedCommLibrary::GetSerial(std::span<std::uint32_t> serials, UnitSelector family) {
    const std::uint32_t capacity = SizeArgument(serials.size());
    const std::int32_t written =
        functions_.getSerial(serials.data(), capacity, family.selector, family.flag);
    // The sign is tested before the cast: a failure such as -20 would become 4294967276 as
    // unsigned and come back as a full array. With 256 entries, a claimed 300 is returned as 256,
    // while -20 and 0 pass through.
    if (written > 0 && static_cast<std::uint32_t>(written) > capacity) {
        return static_cast<std::int32_t>(
            std::min<std::uint32_t>(capacity, std::numeric_limits<std::int32_t>::max()));
    }
    return written;
}

std::int32_t LoadedCommLibrary::OpenUSBComm(std::uint32_t serial) {
    return functions_.openUSBComm(serial);
}

std::int32_t LoadedCommLibrary::CloseComm(std::uint32_t serial) {
    return functions_.closeComm(serial);
}

std::int32_t LoadedCommLibrary::ClearCommBuf(std::uint32_t serial, std::int32_t direction) {
    return functions_.clearCommBuf(serial, direction);
}

std::int32_t LoadedCommLibrary::SendComm(std::uint32_t serial, ByteView frame) {
    return functions_.sendComm(serial, frame.data(), SizeArgument(frame.size()));
}

std::int32_t LoadedCommLibrary::RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                                         std::int32_t timeout) {
    return functions_.recvComm(serial, buffer.data(), SizeArgument(buffer.size()), timeout);
}

}  // namespace vonnet
