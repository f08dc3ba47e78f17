/*
 * Stages a replacement for a file. create opens a new hidden file beside the target with an
 * exclusive create and copies the target's permission bits. write and sync fill and flush it, and
 * commit closes it, renames it over the target and syncs the folder. The StagedFile owns the
 * staged file's descriptor and the folder's descriptor, and its destructor closes both; it also
 * unlinks the staged file unless that file was committed or moved away.
 */
#include "update/install_linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sodium.h>

namespace wirasta::update {

namespace {

Failure system_failure(const std::string& what, int error) { return Failure{what + ": " + std::strerror(error)}; }

std::string random_suffix() {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string out(12, 'x');
  // sizeof counts the string's NUL, so minus one leaves the 36 characters; randombytes_uniform
  // picks each one without modulo bias.
  for (auto& c : out) c = letters[randombytes_uniform(sizeof letters - 1)];
  return out;
}

}  // namespace

Outcome<StagedFile> StagedFile::create(const std::string& target) {
  if (sodium_init() < 0) return Failure{"libsodium tidak siap"};
  const std::filesystem::path path(target);
  // A bare file name has an empty parent, so the current folder is used.
  const std::string folder = path.parent_path().empty() ? "." : path.parent_path().string();
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return system_failure("Berkas aplikasi tidak terbaca", errno);
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return system_failure("Folder aplikasi tidak terbuka", errno);
  // Keeps the setuid, setgid and sticky bits along with the rwx bits.
  const mode_t mode = info.st_mode & 07777;
  // O_EXCL fails with EEXIST on a name clash, which only leads to a new random name; after eight
  // clashes in a row create gives up.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "." + string.
    std::string name = ".";
    name += path.filename().string();
    name += ".update-";
    name += random_suffix();
    // Created as 0600; the target's bits are applied by fchmod below.
    const int fd = ::openat(dir_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // Built before fchmod, so on failure its destructor closes both descriptors and removes the
      // file.
      StagedFile staged(target, folder + "/" + name, fd, dir_fd);
      // The umask must not narrow the program's own bits.
      if (::fchmod(fd, mode) != 0) return system_failure("Izin berkas pembaruan tidak bisa diatur", errno);
      return staged;
    }
    if (errno != EEXIST) {
      const int error = errno;
      ::close(dir_fd);
      return system_failure("Folder aplikasi tidak bisa ditulis (" + folder + ")", error);
    }
  }
  ::close(dir_fd);
  return Failure{"Tidak bisa membuat berkas sementara di " + folder};
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)),
      path_(std::move(other.path_)),
      fd_(other.fd_),
      dir_fd_(other.dir_fd_),
      committed_(other.committed_) {
  other.fd_ = -1;
  other.dir_fd_ = -1;
  other.committed_ = true;  // the moved-from object owns no file any more
}

StagedFile::~StagedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !path_.empty()) ::unlink(path_.c_str());
  if (dir_fd_ >= 0) ::close(dir_fd_);
}

Outcome<Done> StagedFile::write(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return system_failure("Berkas pembaruan tidak bisa ditulis", errno);
    }
    // write may take fewer bytes than asked, so the rest is sent again until the span is empty.
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return Done{};
}

Outcome<Done> StagedFile::sync() {
  if (::fsync(fd_) != 0) return system_failure("Berkas pembaruan tidak bisa disimpan", errno);
  return Done{};
}

Outcome<Done> StagedFile::commit() {
  // A second commit, or one on a moved-from object, is refused here.
  if (committed_) return Failure{"Pembaruan sudah dipasang"};
  // Closing first brings up delayed write errors before the file replaces the target.
  if (::close(fd_) != 0) {
    // Cleared even on failure so the destructor does not close the descriptor a second time.
    fd_ = -1;
    return system_failure("Berkas pembaruan tidak bisa ditutup", errno);
  }
  fd_ = -1;
  if (::rename(path_.c_str(), target_.c_str()) != 0) return system_failure("Aplikasi tidak bisa diganti", errno);
  // Set right after the rename, because the staged name is gone and the destructor must not unlink
  // it even if the folder sync fails.
  committed_ = true;
  if (::fsync(dir_fd_) != 0) return system_failure("Folder aplikasi tidak bisa disimpan", errno);
  return Done{};
}

}  // namespace wirasta::update
