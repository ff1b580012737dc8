#!/usr/bin/env python3
"""Writes the page's web app manifest, which lets a browser install the page as an app: named
by the window's caption, its icons the drawn PNGs of the given sizes (the largest also as the
maskable icon: the icon's bands run edge to edge, so any mask leaves all three), in landscape,
full screen. Usage: web_manifest.py OUTPUT NAME LANG BACKGROUND THEME SIZE..."""
import json
import sys


def main() -> None:
    output, name, lang, background, theme = sys.argv[1:6]
    sizes = sorted(int(s) for s in sys.argv[6:])
    icons = [{'src': f'MAINICON-{s}.png', 'sizes': f'{s}x{s}', 'type': 'image/png',
              'purpose': 'any'} for s in sizes]
    icons.append(dict(icons[-1], purpose='maskable'))
    manifest = {
        'id': './',
        'name': name,
        'lang': lang,
        'start_url': './',
        'scope': './',
        'display': 'fullscreen',
        'orientation': 'landscape',
        'background_color': background,
        'theme_color': theme,
        'icons': icons,
    }
    with open(output, 'w', encoding='utf-8') as f:
        json.dump(manifest, f, ensure_ascii=False, indent=2)
        f.write('\n')


if __name__ == '__main__':
    main()
