#!/usr/bin/env python3
"""Writes the characters that a program shows in the game's face, read from where its texts
live, so that its font is cut to them and no list of texts is kept by hand:
- the window's first texts, as the null program prints them when it has played for no time
  ("NAME: TEXT" a line, the form's first: its caption; then each label's and button's, which
  start as their names), so that the design and the components' own rules give them;
- the captions that the game's code writes later: the string literals of each setCaption(...)
  call in the C++ sources given, with the digits where the call writes a number
  (std::to_string); "X->setCaption" is a control's, any other the form's;
- for the page, its own messages: the literals of start.js's fail(), Fault() and stopped()
  calls and of the page's constants (names in capitals) that those calls use, the words that
  index.html.in shows, and the names of the files those messages name.

    shown_characters.py OUT --program windows|linux|page --null-program PROGRAM --game SOURCE...
                        [--page SOURCE... --file-names NAME...]

windows: the labels' and the button's texts (the title bar is the system's); linux: these and
the window's caption (the program's own title bar draws it in the game's face); page: those and
the page's messages. OUT is UTF-8, the characters sorted on one line."""
import argparse
import html
import os
import re
import subprocess
import sys

DIGITS = '0123456789'
ESCAPES = {'n': '\n', 't': '\t', '\\': '\\', "'": "'", '"': '"'}
# A literal in the code as it is left once literals are taken out.
SLOT = re.compile(r'\x00(\d+)\x00')


def take_literals(source, quotes):
    """The code without its comments and with each string literal replaced by \\0INDEX\\0,
    and the literals' texts."""
    code, literals = [], []
    i, n = 0, len(source)
    while i < n:
        if source.startswith('//', i):
            end = source.find('\n', i)
            i = n if end < 0 else end
        elif source.startswith('/*', i):
            end = source.find('*/', i + 2)
            i = n if end < 0 else end + 2
        elif source[i] in quotes:
            quote, text = source[i], []
            i += 1
            while i < n and source[i] != quote:
                if source[i] == '\\' and i + 1 < n:
                    text.append(ESCAPES.get(source[i + 1], source[i + 1]))
                    i += 2
                else:
                    text.append(source[i])
                    i += 1
            i += 1
            code.append(f'\0{len(literals)}\0')
            literals.append(''.join(text))
        else:
            code.append(source[i])
            i += 1
    return ''.join(code), literals


def arguments(code, open_at):
    """The code between the parenthesis at open_at and the one that closes it."""
    depth = 0
    for i in range(open_at, len(code)):
        depth += {'(': 1, ')': -1}.get(code[i], 0)
        if depth == 0:
            return code[open_at + 1:i]
    sys.exit('a call is never closed')


def texts_in(code, literals):
    return ''.join(literals[int(m.group(1))] for m in SLOT.finditer(code))


def game_captions(paths):
    """The captions the C++ code writes: (the controls', the form's)."""
    controls, form = [], []
    for path in paths:
        with open(path, encoding='utf-8') as f:
            code, literals = take_literals(f.read(), '"')
        for call in re.finditer(r'(->)?\s*\bsetCaption\s*\(', code):
            args = arguments(code, call.end() - 1)
            if not SLOT.search(args):
                continue  # a definition or a caption passed on, no text of its own
            text = texts_in(args, literals)
            if re.search(r'\bto_string\s*\(', args):
                text += DIGITS
            (controls if call.group(1) else form).append(text)
    return controls, form


def first_texts(program):
    """The window's first texts, as the null program prints them: (the controls', the form's
    caption)."""
    run = subprocess.run([program, '0'], capture_output=True, encoding='utf-8', check=False)
    lines = [line for line in run.stdout.split('\n') if line]
    if run.returncode != 0 or run.stderr or not lines or any(': ' not in l for l in lines):
        sys.exit(f'{program} printed no "NAME: TEXT" lines of its window\'s texts '
                 f'(exit status {run.returncode}): {run.stderr}{run.stdout}')
    texts = [line.split(': ', 1)[1] for line in lines]
    return texts[1:], texts[:1]


def page_messages(paths):
    """What the page's own files show in the window: start.js's messages and index.html.in's
    words."""
    messages = []
    for path in paths:
        with open(path, encoding='utf-8') as f:
            source = f.read()
        if path.endswith('.js'):
            code, literals = take_literals(source, '\'"')
            constants = {m.group(1): m.end() for m in re.finditer(r'\bvar\s+([A-Z][A-Z_]*)\s*=',
                                                                  code)}
            used = set()
            for call in re.finditer(r'(?<!function )\b(fail|Fault|stopped)\s*\(', code):
                args = arguments(code, call.end() - 1)
                messages.append(texts_in(args, literals))
                used |= set(re.findall(r'\b[A-Z][A-Z_]+\b', args)) & set(constants)
            for name in used:
                value = code[constants[name]:code.index(';', constants[name])]
                messages.append(texts_in(value, literals))
        else:
            body = re.sub(r'<(title|script|style)\b.*?</\1>', ' ', source, flags=re.S)
            words = re.sub(r'<[^>]*>', ' ', body)
            messages.append(html.unescape(re.sub(r'@[A-Z_]+@', ' ', words)))
    return messages


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('output')
    parser.add_argument('--program', choices=('windows', 'linux', 'page'), required=True)
    parser.add_argument('--null-program', required=True)
    parser.add_argument('--game', nargs='+', required=True)
    parser.add_argument('--page', nargs='*', default=[])
    parser.add_argument('--file-names', nargs='*', default=[])
    args = parser.parse_args(argv[1:])

    controls, caption = first_texts(args.null_program)
    later_controls, later_caption = game_captions(args.game)
    texts = controls + later_controls
    if args.program in ('linux', 'page'):
        texts += caption + later_caption
    if args.program == 'page':
        if not args.page:
            sys.exit('the page\'s characters need its own files (--page)')
        texts += page_messages(args.page) + args.file_names
    characters = ''.join(sorted(set(''.join(texts)) - set('\n\t\r')))
    os.makedirs(os.path.dirname(os.path.abspath(args.output)), exist_ok=True)
    with open(args.output + '.part', 'w', encoding='utf-8') as f:
        f.write(characters + '\n')
    os.replace(args.output + '.part', args.output)


if __name__ == '__main__':
    main(sys.argv)
