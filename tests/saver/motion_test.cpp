// The bouncing motion on its own: positions, velocities, bounces, pauses, restarts and
// the strips blanked, tick by tick, on a 640 x 480 client area.
#include <gtest/gtest.h>

#include <vector>

#include "saver/motion.h"
#include "saver/settings.h"

namespace {

constexpr RECT kClient{0, 0, 640, 480};

// One timer tick as the saver window sees it.
struct Tick {
  int number;
  bool moving;
  MOTIONSTEP step;
  int16_t yVeloc;
};

class MotionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xPosInit = -110;
    yPosInit = 0;
    xVelocInit = 5;
    nGravity = 3;
    bPause = 1;
    StartAt(xPosInit, yPosInit);
  }

  // A fresh program: the window was created with the image at (x, y).
  static void StartAt(int16_t x, int16_t y) {
    xPos = x;
    yPos = y;
    yVeloc = 0;
    bBottom = 0;
    wBottomCount = 0;
  }

  std::vector<Tick> Run(int ticks, int16_t bmWidth = 100, int16_t bmHeight = 80, RECT client = kClient) {
    std::vector<Tick> result;
    for (int number = 1; number <= ticks; ++number) {
      Tick tick{number, false, {}, 0};
      if (CountPauseTick() == FALSE) {
        tick.moving = true;
        ComputeMotionStep(&client, bmWidth, bmHeight, &tick.step);
      }
      tick.yVeloc = yVeloc;
      result.push_back(tick);
    }
    return result;
  }

  // The moving ticks only, numbered from 1.
  std::vector<Tick> RunMoving(int moves, int16_t bmWidth = 100, int16_t bmHeight = 80) {
    bPause = 0;
    return Run(moves, bmWidth, bmHeight);
  }
};

void ExpectRect(const RECT& rc, int left, int top, int right, int bottom) {
  EXPECT_EQ(rc.left, left);
  EXPECT_EQ(rc.top, top);
  EXPECT_EQ(rc.right, right);
  EXPECT_EQ(rc.bottom, bottom);
}

struct Bounce {
  int tick;
  int16_t y;
  int16_t yVeloc;
};

// The bounces of a run, each with the height it bounced at and its rebound velocity. A
// tick that also restarts has put the image back already: its bounce height is worked
// out from the velocity it fell with.
std::vector<Bounce> BouncesOf(const std::vector<Tick>& ticks) {
  std::vector<Bounce> bounces;
  int16_t yVelocBefore = 0;
  for (const auto& tick : ticks) {
    if (tick.moving && tick.step.bBounce) {
      const auto yFalling = static_cast<int16_t>(yVelocBefore + nGravity);
      const int16_t y = tick.step.bRestart ? static_cast<int16_t>(tick.step.ptOld.y + yFalling) : tick.step.ptNew.y;
      bounces.push_back({tick.number, y, static_cast<int16_t>(-yFalling)});
    }
    yVelocBefore = tick.yVeloc;
  }
  return bounces;
}

TEST_F(MotionTest, FirstTickMovesFromTheStartAndBlanksTwoStrips) {
  const auto ticks = Run(1);
  const auto& step = ticks[0].step;
  EXPECT_EQ(step.ptNew.x, -105);
  EXPECT_EQ(step.ptNew.y, 3);
  EXPECT_EQ(ticks[0].yVeloc, 3);
  ExpectRect(step.rcFirst, -110, 0, -105, 80);
  ExpectRect(step.rcSecond, -110, 0, -10, 3);
  EXPECT_FALSE(step.bBounce);
  EXPECT_FALSE(step.bRestart);
}

TEST_F(MotionTest, BouncesAtTickSixteenThenPausesTenTicks) {
  const auto ticks = Run(27);
  EXPECT_EQ(ticks[14].step.ptNew.y, 360);  // 360 + 80 = 440: no bounce yet
  EXPECT_FALSE(ticks[14].step.bBounce);

  const auto& bounce = ticks[15];
  EXPECT_TRUE(bounce.step.bBounce);
  EXPECT_EQ(bounce.step.ptNew.x, -30);
  EXPECT_EQ(bounce.step.ptNew.y, 408);
  EXPECT_EQ(bounce.yVeloc, -48);

  for (int index = 16; index <= 25; ++index) {
    EXPECT_FALSE(ticks[index].moving) << "tick " << ticks[index].number;
  }
  EXPECT_EQ(wBottomCount, 0);
  EXPECT_EQ(bBottom, 0);

  const auto& again = ticks[26];
  ASSERT_TRUE(again.moving);
  EXPECT_EQ(again.yVeloc, -45);
  EXPECT_EQ(again.step.ptNew.x, -25);
  EXPECT_EQ(again.step.ptNew.y, 363);
  ExpectRect(again.step.rcSecond, -30, 443, 70, 488);  // the strip below the rising image
}

TEST_F(MotionTest, PauseCountsTenTicksAndClearsTheBounce) {
  Run(16);
  ASSERT_EQ(bBottom, 1);
  for (WORD count = 1; count <= 9; ++count) {
    EXPECT_TRUE(CountPauseTick());
    EXPECT_EQ(wBottomCount, count);
    EXPECT_EQ(bBottom, 1);
  }
  EXPECT_TRUE(CountPauseTick());
  EXPECT_EQ(wBottomCount, 0);
  EXPECT_EQ(bBottom, 0);
  EXPECT_FALSE(CountPauseTick());
}

TEST_F(MotionTest, WithoutPauseBouncesDieDownUntilTheImageLeavesToTheRight) {
  const auto ticks = RunMoving(151);
  const std::vector<Bounce> expected{{16, 408, -48},  {47, 408, -45},  {76, 408, -42},
                                     {103, 408, -39}, {128, 408, -36}, {151, 408, -33}};
  const auto bounces = BouncesOf(ticks);
  ASSERT_EQ(bounces.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(bounces[i].tick, expected[i].tick);
    EXPECT_EQ(bounces[i].y, expected[i].y) << "bounce at tick " << bounces[i].tick;
    EXPECT_EQ(bounces[i].yVeloc, expected[i].yVeloc);
  }

  // Tick 151 both bounces and restarts: x reached 645 > 640.
  const auto& last = ticks[150];
  EXPECT_TRUE(last.step.bBounce);
  EXPECT_TRUE(last.step.bRestart);
  EXPECT_EQ(bBottom, 1);
  EXPECT_EQ(last.step.ptNew.x, -110);
  EXPECT_EQ(last.step.ptNew.y, 0);
  EXPECT_EQ(yVeloc, 0);
  for (int index = 0; index < 150; ++index) EXPECT_FALSE(ticks[index].step.bRestart);
}

TEST_F(MotionTest, RestartAfterABounceIsFollowedByAPauseAtTheStart) {
  RunMoving(151);  // ends with a bounce and a restart in the same tick
  bPause = 1;
  const auto ticks = Run(11);
  for (int index = 0; index < 10; ++index) EXPECT_FALSE(ticks[index].moving);
  EXPECT_TRUE(ticks[10].moving);
  EXPECT_EQ(ticks[10].step.ptOld.x, -110);
  EXPECT_EQ(ticks[10].step.ptOld.y, 0);
}

TEST_F(MotionTest, FallingStraightDownBouncesSlowerEachTimeThenSinksOut) {
  xVelocInit = 0;
  const auto bounces = BouncesOf(RunMoving(321));
  const int rebounds[] = {16, 47, 76, 103, 128, 151, 172, 191, 208, 223, 236, 247, 256, 263};
  ASSERT_GE(bounces.size(), std::size(rebounds));
  for (std::size_t i = 0; i < std::size(rebounds); ++i) {
    EXPECT_EQ(bounces[i].tick, rebounds[i]);
    EXPECT_EQ(bounces[i].y, 408);
    EXPECT_EQ(bounces[i].yVeloc, -48 + 3 * static_cast<int>(i));
  }
  // Then a bounce at every second tick with velocity -3, sinking 3 pixels each time,
  // until the one at tick 321 puts the top edge at 483 and restarts.
  std::size_t index = std::size(rebounds);
  for (int tick = 267; tick <= 321; tick += 2, ++index) {
    ASSERT_LT(index, bounces.size());
    EXPECT_EQ(bounces[index].tick, tick);
    EXPECT_EQ(bounces[index].y, 402 + 3 * (tick - 267) / 2);
    EXPECT_EQ(bounces[index].yVeloc, -3);
  }
  EXPECT_EQ(index, bounces.size());
  EXPECT_EQ(bounces.back().y, 483);
  EXPECT_EQ(xPos, -110);
  EXPECT_EQ(yPos, 0);
}

TEST_F(MotionTest, BounceNeedsTheBottomPassedWhileFalling) {
  struct Case {
    const char* what;
    int16_t yStart;
    int16_t yVelocStart;
    bool bounces;
  };
  // One moving tick with no gravity and no drift: the velocity alone moves the image.
  const Case cases[] = {
      {"bottom exactly at the edge", 395, 5, false},
      {"one pixel past the edge", 396, 5, true},
      {"below the edge while rising", 450, -5, false},
      {"below the edge, not moving", 450, 0, false},
  };
  nGravity = 0;
  xVelocInit = 0;
  for (const auto& c : cases) {
    StartAt(0, c.yStart);
    yVeloc = c.yVelocStart;
    const auto ticks = RunMoving(1);
    EXPECT_EQ(ticks[0].step.bBounce != 0, c.bounces) << c.what;
    EXPECT_EQ(bBottom != 0, c.bounces) << c.what;
  }
}

TEST_F(MotionTest, WithoutGravityTheImageCrossesOnceAndRestarts) {
  nGravity = 0;
  const auto ticks = RunMoving(200);
  for (const auto& tick : ticks) {
    EXPECT_FALSE(tick.step.bBounce);
    if (!tick.step.bRestart) {
      EXPECT_EQ(tick.step.ptNew.y, 0);
    }
  }
  // From -110 in steps of 5, x passes 640 at the 151st tick.
  EXPECT_FALSE(ticks[149].step.bRestart);
  EXPECT_TRUE(ticks[150].step.bRestart);
  EXPECT_EQ(ticks[151].step.ptNew.x, -105);
}

TEST_F(MotionTest, ImageTallerThanTheWindowBouncesEverySecondTickAndSinks) {
  xVelocInit = 0;
  StartAt(0, 0);
  const auto ticks = RunMoving(4, 100, 600);
  EXPECT_TRUE(ticks[0].step.bBounce);
  EXPECT_EQ(ticks[0].yVeloc, -3);
  EXPECT_EQ(ticks[1].yVeloc, 0);
  EXPECT_FALSE(ticks[1].step.bBounce);
  EXPECT_TRUE(ticks[2].step.bBounce);
  EXPECT_EQ(ticks[0].step.ptNew.y, 3);
  EXPECT_EQ(ticks[2].step.ptNew.y, 6);  // sinks by nGravity per bounce

  // It keeps sinking until its top passes the bottom edge, which restarts it.
  StartAt(0, 0);
  const auto all = RunMoving(400, 100, 600);
  int restart = 0;
  for (const auto& tick : all) {
    if (tick.step.bRestart) {
      restart = tick.number;
      EXPECT_GT(tick.step.ptOld.y, 480 - 6);
      break;
    }
  }
  EXPECT_EQ(restart, 2 * 161 - 1);  // the 161st bounce takes the top to 483
}

TEST_F(MotionTest, StartBelowTheWindowRestartsAtEveryTick) {
  yPosInit = 500;
  StartAt(xPosInit, yPosInit);
  for (const auto& tick : RunMoving(5)) {
    EXPECT_TRUE(tick.step.bRestart);
    EXPECT_EQ(tick.step.ptNew.x, -110);
    EXPECT_EQ(tick.step.ptNew.y, 500);
  }
}

TEST_F(MotionTest, LeftwardDriftWrapsAroundInSixteenBits) {
  xVelocInit = -5;
  nGravity = 0;
  const auto ticks = RunMoving(6532);
  EXPECT_EQ(ticks[6530].step.ptNew.x, -110 - 5 * 6531);
  EXPECT_FALSE(ticks[6530].step.bRestart);
  // -110 - 32660 wraps to 32766, right of the window: the image starts again.
  EXPECT_TRUE(ticks[6531].step.bRestart);
  EXPECT_EQ(ticks[6531].step.ptNew.x, -110);
}

}  // namespace
