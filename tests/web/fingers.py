"""A finger on the emulated touch screen: taps, presses held, drags and swipes, as the browser
receives them from a touch screen (Chromium's touch events, which it turns into pointer events,
compatibility mouse events and its own gestures). Points are CSS pixels of the viewport."""
import time


def touch(driver, kind, point=None):
    driver.execute_cdp_cmd('Input.dispatchTouchEvent', {
        'type': kind, 'touchPoints': [] if point is None else [{'x': point[0], 'y': point[1]}]})


def tap(driver, point):
    touch(driver, 'touchStart', point)
    time.sleep(0.05)
    touch(driver, 'touchEnd')


def long_press(driver, point, seconds=1.2):
    touch(driver, 'touchStart', point)
    time.sleep(seconds)
    touch(driver, 'touchEnd')


def drag(driver, start, end, steps=8):
    """Down at start, moved in steps to end, up there."""
    touch(driver, 'touchStart', start)
    for i in range(1, steps + 1):
        time.sleep(0.02)
        touch(driver, 'touchMove', (start[0] + (end[0] - start[0]) * i / steps,
                                    start[1] + (end[1] - start[1]) * i / steps))
    time.sleep(0.02)
    touch(driver, 'touchEnd')
