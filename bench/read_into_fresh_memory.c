/* One read() of a whole file into fresh memory, as a program of its own: the floor of a
 * command that reads an image file and reports on it. The memory is of the kind that the
 * platform gives a block of the file's size: with HUGE 1, a mapping on a huge-page boundary
 * that asks for huge pages, its last one taken whole unless the file's part in it is under
 * 96 KiB; with 0, the C heap. Without arguments it ends at once: the floor of a command that
 * starts and ends. Usage: read_into_fresh_memory [FILE HUGE] */
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#define HUGE_PAGE ((size_t)2 << 20)
#define BREAK_EVEN ((size_t)96 << 10)

static unsigned char* HugePages(size_t size) {
  const size_t length = size % HUGE_PAGE >= BREAK_EVEN ? (size + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE
                                                       : (size + 4095) / 4096 * 4096;
  unsigned char* mapping = mmap(NULL, length + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return NULL;
  unsigned char* start = (unsigned char*)(((uintptr_t)mapping + HUGE_PAGE - 1) & ~(uintptr_t)(HUGE_PAGE - 1));
  madvise(start, length, MADV_HUGEPAGE);
  return start;
}

int main(int argc, char** argv) {
  if (argc == 1) return 0;
  if (argc != 3) return 2;
  const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) return 1;
  const size_t size = (size_t)info.st_size;
  unsigned char* bytes = argv[2][0] == '1' ? HugePages(size) : malloc(size == 0 ? 1 : size);
  if (bytes == NULL) return 1;
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, bytes + done, size - done);
    if (got <= 0) return 1;
    done += (size_t)got;
  }
  close(fd);
  return 0;
}
