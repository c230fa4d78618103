/*
 * Creates and maintains the folder from which the engine loads the web-process extension.
 * prepareWebExtensionFolder names the folder by a prefix of the SHA-256 digest of the embedded
 * bytes and creates it with mode 0700. It refuses the folder unless it is a directory owned by the
 * effective user with no group or other bits. It then deletes any other .so in it, and rewrites
 * the module through a temporary file only when the existing one differs. Failures are described
 * in the why argument.
 */
#include "window/gtk/web_extension/host_extension_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace morvane::gtk {
namespace {

constexpr const char* kModuleName = "morvane-invoke.so";

// Owns a heap-held descriptor so unique_ptr can close it; a negative value marks a failed open and
// is only freed.
struct FileCloser {
    void operator()(const int* fd) const {
        if (*fd >= 0) ::close(*fd);
        delete fd;
    }
};
using FileHandle = std::unique_ptr<int, FileCloser>;
FileHandle own(int fd) { return FileHandle(new int(fd)); }

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

bool isPrivateFolder(const std::string& path, std::string& why) {
    struct stat info {};
    // lstat does not follow a final symlink, so a link in place of the folder fails as not a
    // folder.
    if (::lstat(path.c_str(), &info) != 0) return why = systemError(path), false;
    if (!S_ISDIR(info.st_mode)) return why = path + " is not a folder", false;
    if (info.st_uid != ::geteuid()) return why = path + " belongs to another user", false;
    // Any group or other permission bit, even read alone, rejects the folder.
    if (info.st_mode & (S_IRWXG | S_IRWXO)) return why = path + " is open to other users", false;
    return true;
}

// True when path is a regular file of ours holding exactly bytes.
bool holds(const std::string& path, std::string_view bytes) {
    // O_NOFOLLOW makes a symlink named like the module fail to open, so it counts as a mismatch
    // and is replaced.
    FileHandle fd = own(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (*fd < 0) return false;
    struct stat info {};
    // The size is compared first, so a file of the wrong length is rejected without being read.
    if (::fstat(*fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        static_cast<std::size_t>(info.st_size) != bytes.size())
        return false;
    std::string content(bytes.size(), '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t got = ::read(*fd, content.data() + done, content.size() - done);
        // An early end of file or a read error counts as a mismatch.
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return content == bytes;
}

bool writeAtomically(const std::string& folder, const std::string& path, std::string_view bytes, std::string& why) {
    // The temporary sits in the same folder so that rename stays on one filesystem; mkstemp fills
    // in the XXXXXX suffix.
    std::string temp = folder + "/" + kModuleName + ".part-XXXXXX";
    FileHandle fd = own(::mkstemp(temp.data()));
    if (*fd < 0) return why = systemError(temp), false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t wrote = ::write(*fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) {
            why = systemError(temp);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    ::fchmod(*fd, 0500);
    // rename replaces any existing module or symlink at path in one step, so the engine never sees
    // a half-written file.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        why = systemError(path);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// The engine loads every module in the folder: anything but ours goes.
void removeOtherModules(const std::string& folder) {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return;
    // Only names ending in .so are removed; the temporary and other files stay.
    while (dirent* entry = ::readdir(dir.get())) {
        std::string_view name = entry->d_name;
        if (name != kModuleName && name.ends_with(".so")) ::unlink((folder + "/" + std::string(name)).c_str());
    }
}

}  // namespace

std::string webExtensionBase(const std::optional<std::string>& dataFolder) {
    // The runtime folder is used only when it is set, non-empty and absolute; otherwise the data
    // folder is used, or empty when there is none.
    if (const char* runtime = g_getenv("XDG_RUNTIME_DIR"); runtime && *runtime && g_path_is_absolute(runtime))
        return runtime;
    return dataFolder.value_or("");
}

std::optional<std::string> prepareWebExtensionFolder(const std::string& base, std::string& why) {
    if (base.empty()) return why = "no runtime or data folder", std::nullopt;
    const std::string_view bytes = embeddedWebExtension();
    gchar* digest =
        g_compute_checksum_for_data(G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
    // The first 16 hex characters of the digest are used, so changed module bytes get a new
    // folder.
    const std::string folder = base + "/morvane-web-extension-" + std::string(digest, 16);
    g_free(digest);

    if (g_mkdir_with_parents(base.c_str(), 0700) != 0) return why = systemError(base), std::nullopt;
    // An existing folder is accepted here and vetted by isPrivateFolder next.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return why = systemError(folder), std::nullopt;
    if (!isPrivateFolder(folder, why)) return std::nullopt;
    removeOtherModules(folder);
    const std::string module = folder + "/" + kModuleName;
    // The module is rewritten only when it is absent or different, and a failed rewrite fails the
    // whole preparation.
    if (!holds(module, bytes) && !writeAtomically(folder, module, bytes, why)) return std::nullopt;
    return folder;
}

}  // namespace morvane::gtk
