// What libasound writes on any thread reaches the program's sink on the thread that
// delivers it, and a library that never stops complaining cannot grow the queue for ever.
#include "host/sdl/library_messages.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace host {
namespace {

std::vector<std::string> RouteAndDeliver(int messages) {
  std::vector<std::string> received;
  RouteLibraryMessages([&](std::string_view library, std::string_view text) {
    received.push_back(std::string(library) + ": " + std::string(text));
  });
  std::thread audio_thread([messages] {
    for (int i = 0; i < messages; ++i) snd_lib_error("pcm.c", 12, "snd_pcm_open", -ENOENT, "no card %d", i);
  });
  audio_thread.join();
  DeliverLibraryMessages();
  RouteLibraryMessages({});
  return received;
}

TEST(LibraryMessages, AlsaFromAnotherThreadReachesTheSinkOnDeliveryWithItsReason) {
  const std::vector<std::string> received = RouteAndDeliver(2);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], "alsa: pcm.c:12:(snd_pcm_open) no card 0: No such file or directory");
  EXPECT_EQ(received[1], "alsa: pcm.c:12:(snd_pcm_open) no card 1: No such file or directory");
}

TEST(LibraryMessages, AnEndlessComplaintKeepsOnlyTheFirstFewHundredLines) {
  const std::vector<std::string> received = RouteAndDeliver(100000);
  EXPECT_EQ(received.size(), 256u);
  EXPECT_EQ(received.back(), "alsa: pcm.c:12:(snd_pcm_open) no card 255: No such file or directory");
  EXPECT_TRUE(RouteAndDeliver(1).size() == 1) << "the queue was not emptied";
}

}  // namespace
}  // namespace host
