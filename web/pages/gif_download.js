
// The explorer page's "Download GIF": the search shown as an animated GIF that loops. The
// program draws each frame as search_explorer --gif draws it (the same steps and pictures);
// the site's GIF encoder (gifenc, pinned by web/package-lock.json) writes the file. Frames
// after the first leave the pixels that did not change transparent over the one before.
(() => {
  const button = document.getElementById('download-gif');
  if (!button) {
    return;
  }
  const status = document.getElementById('gif-status');
  const say = (text) => { status.textContent = text; };
  // The page stays responsive between frames.
  const breathe = () => new Promise((resolve) => { setTimeout(resolve, 0); });

  // Frame i as RGB bytes, or null once the search shown is another.
  function frameRgb(index, pixels) {
    const pointer = Module._web_gifFrame(index);
    return pointer ? Module.HEAPU8.slice(pointer, pointer + pixels * 3) : null;
  }

  // Every colour of every frame, in order of first sight: exact when there are 256 at most
  // (255 when a transparent entry is wanted as well).
  async function gatherColours(frames, pixels) {
    const colours = new Map();
    for (let i = 0; i < frames; ++i) {
      const rgb = frameRgb(i, pixels);
      if (!rgb) {
        return null;
      }
      for (let p = 0; p < pixels * 3; p += 3) {
        const colour = (rgb[p] << 16) | (rgb[p + 1] << 8) | rgb[p + 2];
        if (!colours.has(colour) && colours.size <= 256) {
          colours.set(colour, colours.size);
        }
      }
      if (i % 10 === 9) {
        say(`Reading the frames' colours: ${i + 1} of ${frames}…`);
        await breathe();
      }
    }
    return colours;
  }

  async function encode(gifenc) {
    const frames = Module._web_gifBegin();
    if (frames === 0) {
      return { reason: 'Show a search first (one search, not side by side): the GIF is of ' +
                       'the search shown.' };
    }
    const changed = { reason: 'The search changed while the GIF was made: nothing was ' +
                              'downloaded.' };
    const width = Module._web_gifWidth();
    const height = Module._web_gifHeight();
    const pixels = width * height;
    const delay = Module._web_gifFrameMilliseconds();
    const colours = await gatherColours(frames, pixels);
    if (!colours) {
      return changed;
    }
    // One palette for the whole animation, with a transparent entry after the colours.
    const exact = colours.size <= 255;
    let palette = [];
    if (exact) {
      for (const colour of colours.keys()) {
        palette.push([colour >> 16, (colour >> 8) & 255, colour & 255]);
      }
      palette.push([0, 0, 0]);
    }
    const transparentIndex = exact ? palette.length - 1 : -1;
    const gif = gifenc.GIFEncoder();
    let previous = null;
    for (let i = 0; i < frames; ++i) {
      const rgb = frameRgb(i, pixels);
      if (!rgb) {
        return changed;
      }
      const index = new Uint8Array(pixels);
      if (exact) {
        for (let p = 0, q = 0; p < pixels; ++p, q += 3) {
          const same = previous && previous[q] === rgb[q] && previous[q + 1] === rgb[q + 1] &&
                       previous[q + 2] === rgb[q + 2];
          index[p] = same ? transparentIndex
            : colours.get((rgb[q] << 16) | (rgb[q + 1] << 8) | rgb[q + 2]);
        }
      } else {
        // Too many colours for one palette: the encoder's own, for all frames, from the first.
        const rgba = new Uint8Array(pixels * 4);
        for (let p = 0; p < pixels; ++p) {
          rgba.set(rgb.subarray(p * 3, p * 3 + 3), p * 4);
          rgba[p * 4 + 3] = 255;
        }
        if (i === 0) {
          palette = gifenc.quantize(rgba, 256);
        }
        index.set(gifenc.applyPalette(rgba, palette));
      }
      gif.writeFrame(index, width, height, {
        palette: i === 0 ? palette : undefined,
        delay,
        repeat: 0,
        dispose: 1,
        transparent: exact && i > 0,
        transparentIndex: exact ? transparentIndex : 0,
      });
      previous = rgb;
      if (i % 10 === 9) {
        say(`Writing frame ${i + 1} of ${frames}…`);
        await breathe();
      }
    }
    gif.finish();
    return { bytes: gif.bytes(), frames, width, height };
  }

  button.addEventListener('click', async () => {
    if (!window.Module || !Module._web_gifBegin || button.disabled) {
      return;
    }
    button.disabled = true;
    try {
      say('Making the GIF…');
      const gifenc = await import('./vendor/gifenc.esm.js');
      const made = await encode(gifenc);
      if (made.reason) {
        say(made.reason);
        return;
      }
      const name = Module.UTF8ToString(Module._web_gifName());
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([made.bytes], { type: 'image/gif' }));
      link.download = name;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
      say(`Downloaded ${name}: ${made.frames} frames of ${made.width} × ${made.height} ` +
          `pixels, ${Math.round(made.bytes.length / 1024)} KB.`);
    } catch (error) {
      say(`The GIF could not be made: ${error.message}`);
    } finally {
      Module._web_gifEnd();
      // The frames were drawn where the window's picture is: it is drawn again now.
      if (Module.wakeLoop) {
        Module.wakeLoop();
      }
      button.disabled = false;
    }
  });
})();
