"""The benchmark's site: the built page's folder with the web floors beside its index.html,
each floor written for the font file the page serves, so that the page's own server
(scripts/serve-web.py) serves all three alike: the page's policy, its media types, its headers."""
import os
import re
import shutil
import sys

BENCH = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FLOORS = os.path.join(BENCH, 'floors', 'web')

# The pages measured, by kind, and the element that holds each one's game area.
PAGES = {'idle': ('idle-floor.html', '#area'), 'work': ('work-floor.html', '#area'),
         'game': ('', '#kivo-area')}


def font_file(page_dir):
    """The font file the page serves: the one its index.html names, else the only one there."""
    with open(os.path.join(page_dir, 'index.html'), encoding='utf-8') as f:
        found = re.search(r'data-font="([^"]+)"', f.read())
    if found:
        return found.group(1)
    fonts = [n for n in os.listdir(page_dir) if n.endswith(('.woff2', '.woff', '.ttf', '.otf'))]
    if len(fonts) != 1:
        sys.exit(f'{page_dir}: no one font file among {fonts}')
    return fonts[0]


def make(page_dir, folder):
    """The page's files and the floors in folder, made anew."""
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(page_dir, folder)
    font = font_file(page_dir)
    for source, target in (('idle.html.in', 'idle-floor.html'), ('work.html.in', 'work-floor.html'),
                           ('floor.css.in', 'floor.css'), ('work.js', 'work.js')):
        with open(os.path.join(FLOORS, source), encoding='utf-8') as f:
            text = f.read().replace('@FONT_FILE@', font)
        with open(os.path.join(folder, target), 'w', encoding='utf-8') as f:
            f.write(text)
